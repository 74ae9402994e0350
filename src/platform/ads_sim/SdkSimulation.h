// The simulated SDK's own controls, beside the face the ads layer sees: the plan that decides fill
// and failures, the clock skip, the user's actions, and what is on screen. Scripts, tests and the
// desktop renderer use these; the game never does, and a phone build has none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sim/AdPlan.h"

namespace fh {
class App;
}

namespace fh::ads_sdk {

class SimulatedBannerView;
class SimulatedFullScreenAd;

// A banner view that is shown (not hidden, not destroyed), for the renderer and for scripts.
struct BannerInfo {
    std::string unitId;
    std::string label;           // the alias of the unit when the ads layer gave one, else the id
    AdTier tier = AdTier::None;  // as the ads layer gave it (setUnitTiers)
    std::string formatWord;      // "smallBanner", "smallAdaptiveBanner", "smallSmartBanner", "mediumBanner"
    AdSize size;                 // resolved: width and height in dp
    AdPosition position = AdPosition::Top;
    bool filled = false;  // an ad has loaded into it; an empty view shows nothing
};

// The full-screen ad on screen.
struct FullScreenInfo {
    std::string unitId;
    std::string label;
    AdTier tier = AdTier::None;
    std::string formatWord;  // "interstitial", "rewarded", "rewardedInterstitial", "appOpen"
    // Seconds a rewarded ad still plays before its reward and its close; 0: the close is offered.
    double countdownLeft = 0;
};

class SdkSimulation {
public:
    virtual ~SdkSimulation() = default;

    // ---- the plan
    virtual const AdPlan& plan() const = 0;
    // The outcome of the next request of this unit by this kind of ad, consumed from the plan. Any thread.
    virtual Fill nextFill(const std::string& kindWord, const std::string& unitId) = 0;
    virtual bool showFails(const std::string& kindWord, const std::string& unitId) const = 0;
    // How this unit's shown ads misbehave (the plan's faults). Any thread.
    virtual std::vector<AdFault> faults(const std::string& kindWord, const std::string& unitId) const = 0;
    // Seconds a shown rewarded ad plays before it pays and offers its close (0: at once).
    virtual double rewardCountdown() const = 0;
    // Moves the UTC clock (only) forward, for ad expiry without hours of frames.
    virtual void skipForward(double seconds) = 0;

    // ---- the screen (main thread)
    // Fills `out` (its strings reused, so a screen asking every frame makes no new ones).
    virtual void visibleBanners(std::vector<BannerInfo>& out) const = 0;
    std::vector<BannerInfo> visibleBanners() const {
        std::vector<BannerInfo> out;
        visibleBanners(out);
        return out;
    }
    virtual std::optional<FullScreenInfo> presentedAd() const = 0;
    // The shown, filled banner of that format shown most recently; nullptr when none.
    virtual std::shared_ptr<SimulatedBannerView> visibleBanner(const std::string& formatWord) const = 0;
    // The banner the user is visiting (after a tap, until the return), if any.
    virtual std::shared_ptr<SimulatedBannerView> openedBanner(const std::string& formatWord) const = 0;
    virtual std::shared_ptr<SimulatedFullScreenAd> presentedFullScreenAd() const = 0;
    // Screen size in dp: 800x360 in landscape, 360x800 with --portrait.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // An adaptive or smart size with its width and height worked out for this screen.
    virtual AdSize resolve(const AdSize& size) const = 0;

    // ---- the user (main thread; events follow on the SDK thread)
    // Each returns false with `error` set when there is nothing to act on.
    // Dismiss the full-screen ad on screen; refused while a rewarded ad's count-down runs.
    virtual bool userCloses(std::string& error) = 0;
    virtual bool userEarnsReward(std::string& error) = 0;  // its user earns the reward
    virtual bool userTaps(const std::string& formatWord, std::string& error) = 0;  // opens a banner's content
    virtual bool userReturns(const std::string& formatWord, std::string& error) = 0;  // comes back from it
    virtual bool paid(const std::string& formatWord,
                      std::string& error) = 0;  // a banner, or "" for the full-screen ad
};

// The App's simulation, or nullptr when the SDK it installed is not the simulated one.
SdkSimulation* simulationFor(App& app);

}  // namespace fh::ads_sdk
