// The ads SDK's value types: ad sizes and positions, requests, errors, event arguments, rewards, paid
// values, adapter states and the application state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/TextValue.h"

namespace fh::ads_sdk {

// Where a banner view sits on screen; the values are the position codes a banner view takes.
enum class AdPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};
const char* adPositionName(AdPosition p);  // "Top", ..., "Center"

// Where an ad unit stands in the ads layer's waterfall by the price it asks (eCPM); `None` for a unit
// outside any waterfall.
enum class AdTier { None, High, Medium, Low };
const char* adTierName(AdTier t);  // "", "High", "Medium", "Low"

// The engine's screen orientation codes.
enum class ScreenOrientation : std::int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

// A banner size in density-independent pixels. `kind` tells the standard sizes apart; the format
// word is what the ads layer calls a banner of that kind in its log ("smallBanner", ...).
struct AdSize {
    enum class Kind { Banner, MediumRectangle, AnchoredAdaptive, SmartBanner, Custom };
    static constexpr int kFullWidth = -1;  // as a width: the whole width of the screen

    Kind kind = Kind::Banner;
    int width = 320;
    int height = 50;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;  // adaptive sizes only

    static AdSize banner() { return {Kind::Banner, 320, 50}; }
    static AdSize mediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
    // Full screen width, the height picked from the screen height (32, 50 or 90). Resolved by the
    // SDK when a view is created, so width and height are placeholders here.
    static AdSize smartBanner() { return {Kind::SmartBanner, kFullWidth, 0}; }
    // `width` in dp, or kFullWidth. Resolved by the SDK against its screen (see SimulatedAdsSdk).
    static AdSize anchoredAdaptive(ScreenOrientation orientation, int width);

    // "banner", "mediumRectangle", "adaptive", "smart", "custom".
    const char* kindName() const;
    // "smallBanner", "mediumBanner", "smallAdaptiveBanner", "smallSmartBanner"; "" for custom.
    const char* formatWord() const;

    bool operator==(const AdSize& o) const = default;
};

// A request for one ad. The game sends them empty; the fields exist so that a request built with
// settings can be told apart in tests.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
    bool empty() const { return keywords.empty() && extras.empty(); }
};

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "com.google.android.gms.ads";
};

// Why a load failed. Code 3 is the no-fill code.
struct LoadAdError : AdError {
    static constexpr int kNoFill = 3;
    static LoadAdError noFill();
    // "LoadAdError(3): No fill." (code and message; the log lines of a failed load use it).
    std::string toString() const;
};

// The argument of a banner's, interstitial's or rewarded ad's failed-to-load event. Its text form
// is the type's name, "AdFailedToLoadEventArgs", not the error message: that is what the ads layer's
// no-fill lines show.
struct AdFailedToLoadEventArgs {
    LoadAdError loadAdError;
    std::string toString() const { return "AdFailedToLoadEventArgs"; }
};

// The argument of a failed-to-show / failed-to-present event; text form "AdErrorEventArgs".
struct AdErrorEventArgs {
    AdError adError;
    std::string toString() const { return "AdErrorEventArgs"; }
};

struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

// Revenue reported for one impression. `value` is in micros of `currencyCode`.
struct AdValue {
    enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    std::string currencyCode = "USD";
    std::int64_t value = 0;
    Precision precision = Precision::Estimated;
};

struct AdValueEventArgs {
    AdValue adValue;
    std::string toString() const { return "AdValueEventArgs"; }
};

enum class AdapterState { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    AdapterState initializationState = AdapterState::Ready;
    std::string description;
    int latencyMillis = 0;
};

// What initialisation reports: one status per mediation adapter, keyed by the adapter's class name,
// in the order the adapters were set up.
class InitializationStatus {
public:
    using Entry = std::pair<std::string, AdapterStatus>;
    InitializationStatus() = default;
    explicit InitializationStatus(std::vector<Entry> adapters) : adapters_(std::move(adapters)) {}
    const std::vector<Entry>& getAdapterStatusMap() const { return adapters_; }
    // nullptr when no adapter has that class name.
    const AdapterStatus* getAdapterStatusForClassName(const std::string& className) const;

private:
    std::vector<Entry> adapters_;
};

// The application's state as the app-state notification passes it.
enum class AppState : std::int32_t { Background = 0, Foreground = 1 };
const char* appStateName(AppState s);  // "Background", "Foreground"

}  // namespace fh::ads_sdk

namespace fh {

// The position names, written once: the SDK's log lines and a position field's text both read them.
template <>
struct EnumNames<ads_sdk::AdPosition> {
    static constexpr std::array<std::string_view, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                           "BottomLeft", "BottomRight", "Center"};
};

}  // namespace fh
