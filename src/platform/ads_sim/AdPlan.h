// The ad plan: which requests fill, how long the SDK takes, which adapters report ready, which units
// fail to show. Read from a JSON file so that a run can script the ad network's answers.
//
//   {"initLatency": 0.5,
//    "adapters": [{"class": "com.google.android.gms.ads.MobileAds", "state": "ready", "description":
//    "Ready"}], "latency": 0.2, "default": "fill", "units": {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM": ["nofill",
//    "fill"], "ca-app-pub-...": ["fill"]}, "showFails": ["ADMOB_REWARDED_AD_ID_Low_ECPM"],
//    "rewardCountdown": 5, "faults": {"ADMOB_REWARDED_AD_ID_High_ECPM": ["duplicateReward"]}}
//
// A unit is named by an alias the ads layer gave the SDK (setUnitAliases: an id field name, or
// "AD_UNIT_ID" for the app-open unit) or by its identifier. A name may be qualified by the kind of
// ad asking, "smallAdaptiveBanner:ADMOB_BANNER_AD_ID_HIGH__ECPM", since the banner formats share
// their units; a qualified entry wins over a plain one. Each list gives the outcome of each request
// of the unit in turn ("fill" or "nofill"); after the list, "default" applies.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdTypes.h"

namespace fh::ads_sdk {

enum class Fill { Fill, NoFill };

// How a unit's full-screen ads misbehave when shown, as SDKs in the field do.
enum class AdFault {
    DuplicateReward,   // each earned reward is reported twice
    RewardAfterClose,  // the earned reward is held back and reported after the closed event
    NoReward,          // the earned reward is never reported: the ad closes without one
    DuplicateClose,    // the closed event is reported twice
    DoubleBinding,     // every event reaches each handler twice, as if it had been bound twice
};

struct AdPlan {
    struct Adapter {
        std::string className;
        AdapterState state = AdapterState::Ready;
        std::string description;
    };

    double initLatency = 0.5;  // seconds from initialize() to its completion
    double latency = 0.2;      // seconds from a load to its answer
    Fill defaultFill = Fill::Fill;
    std::vector<Adapter> adapters{{"com.google.android.gms.ads.MobileAds", AdapterState::Ready, "Ready"}};
    std::map<std::string, std::vector<Fill>> units;  // name (maybe "kind:name") -> outcomes in turn
    std::vector<std::string> showFails;              // names (maybe qualified) whose ads fail to show
    AdValue paidValue{"USD", 1500, AdValue::Precision::Estimated};
    Reward reward{"Reward", 1};
    // Seconds a shown rewarded ad plays before its reward is earned and its close is offered; unset:
    // 5 in a window (a player watches it), 0 headless (scripts earn and close it themselves).
    std::optional<double> rewardCountdown;
    std::map<std::string, std::vector<AdFault>> faults;  // name (maybe qualified) -> its showings' faults

    // The built-in plan: every request fills, one ready AdMob adapter.
    static AdPlan fillEverything() { return {}; }

    // Parses plan text. On failure returns nullopt and sets `error` to the field that is wrong and
    // why ("units.X[1]: \"nofil\" is not fill or nofill").
    static std::optional<AdPlan> parse(const std::string& text, std::string& error);
    // Reads and parses a file; the error names the file and the field.
    static std::optional<AdPlan> load(const std::filesystem::path& file, std::string& error);
};

const char* fillName(Fill f);  // "fill", "nofill"
// "duplicateReward", "rewardAfterClose", "noReward", "duplicateClose", "doubleBinding".
const char* faultName(AdFault f);

}  // namespace fh::ads_sdk
