// The analytics facade's sink: names are normalised and go nowhere.
#include "ads/Constant.h"

#include <algorithm>

namespace fh {

std::string Constant::NormalisedEventName(std::string_view eventName) {
    std::string name(eventName);
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}

void Constant::LogDesignEvent(std::string_view eventName) {
    // The table's names hold no ":", so the event path copies nothing.
    if (eventName.find(':') == std::string_view::npos) return;
    (void)NormalisedEventName(eventName);
}

void Constant::LogEvent(const std::string&) {}
void Constant::OpenShopEventLog() {}
void Constant::MissionOrLevelStartedEventLog(const std::string&, std::int32_t) {}
void Constant::MissionOrLevelFailEventLog(const std::string&, std::int32_t) {}
void Constant::MissionOrLevelCompletedEventLog(const std::string&, std::int32_t) {}
void Constant::ItemPurchaseEventLog(const std::string&, std::int32_t) {}
void Constant::DesignEvent(const std::string&) {}
void Constant::FirebaseEvent(const std::string&) {}

}  // namespace fh
