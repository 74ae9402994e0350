// The ads SDK's value types.
#include "platform/ads_sdk/AdTypes.h"

namespace fh::ads_sdk {

// Gives the ad value types their text forms and builds the no-fill error and the adaptive size.
// The name functions return pointers to static text, which callers may keep and must not free. An
// enum value outside the named ones gets a fallback word rather than failing.
const char* adTierName(AdTier t) {
    switch (t) {
        case AdTier::High:
            return "High";
        case AdTier::Medium:
            return "Medium";
        case AdTier::Low:
            return "Low";
        case AdTier::None:
            break;
    }
    return "";
}

const char* adPositionName(AdPosition p) {
    const auto& names = EnumNames<AdPosition>::names;
    const auto i = static_cast<std::size_t>(p);
    // A negative code turns into a huge index, so one comparison covers both ends; a code of 7
    // reads "Top". data() works as a C string here because the names are whole literals.
    return i < names.size() ? names[i].data() : names[0].data();
}

AdSize AdSize::anchoredAdaptive(ScreenOrientation orientation, int width) {
    AdSize s{Kind::AnchoredAdaptive, width, 0};
    s.orientation = orientation;
    return s;
}

const char* AdSize::kindName() const {
    switch (kind) {
        case Kind::Banner:
            return "banner";
        case Kind::MediumRectangle:
            return "mediumRectangle";
        case Kind::AnchoredAdaptive:
            return "adaptive";
        case Kind::SmartBanner:
            return "smart";
        case Kind::Custom:
            return "custom";
    }
    return "custom";
}

const char* AdSize::formatWord() const {
    switch (kind) {
        case Kind::Banner:
            return "smallBanner";
        case Kind::MediumRectangle:
            return "mediumBanner";
        case Kind::AnchoredAdaptive:
            return "smallAdaptiveBanner";
        case Kind::SmartBanner:
            return "smallSmartBanner";
        case Kind::Custom:
            return "";
    }
    return "";
}

LoadAdError LoadAdError::noFill() {
    LoadAdError e;
    e.code = kNoFill;
    e.message = "No fill.";
    return e;
}

std::string LoadAdError::toString() const {
    return "LoadAdError(" + std::to_string(code) + "): " + message;
}

// The first match wins if a name occurs twice. The pointer leads into this object's own list, so
// it must not be used after the status is gone.
const AdapterStatus* InitializationStatus::getAdapterStatusForClassName(const std::string& className) const {
    for (const auto& [name, status] : adapters_)
        if (name == className) return &status;
    return nullptr;
}

const char* appStateName(AppState s) {
    return s == AppState::Background ? "Background" : "Foreground";
}

}  // namespace fh::ads_sdk
