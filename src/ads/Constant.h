// The analytics facade. Design events end here once their name is normalised: no analytics service
// is connected, and a build that adds one does so inside LogDesignEvent, after the normalisation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fh {

class Constant {
public:
    // Every ":" of the name becomes "_"; the event then ends. Names without ":" are not copied.
    static void LogDesignEvent(std::string_view eventName);
    // The name as LogDesignEvent hands it on.
    static std::string NormalisedEventName(std::string_view eventName);

    // Game events of the facade: each accepts its arguments and does nothing.
    static void LogEvent(const std::string& Message);
    static void OpenShopEventLog();
    static void MissionOrLevelStartedEventLog(const std::string& GameMode, std::int32_t LevelNumber);
    static void MissionOrLevelFailEventLog(const std::string& GameMode, std::int32_t LevelNumber);
    static void MissionOrLevelCompletedEventLog(const std::string& GameMode, std::int32_t LevelNumber);
    static void ItemPurchaseEventLog(const std::string& ItemName, std::int32_t ItemPrice);
    static void DesignEvent(const std::string& str);
    static void FirebaseEvent(const std::string& str);
};

}  // namespace fh
