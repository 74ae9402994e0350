// What the simulated full-screen ads share: an ad unit, a loaded ad, showing it, leaving the screen,
// and the user's actions while it is there.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sim/AdPlan.h"

namespace fh::ads_sdk {

class SimulatedAdsSdk;

class SimulatedFullScreenAd : public std::enable_shared_from_this<SimulatedFullScreenAd> {
public:
    enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

    virtual ~SimulatedFullScreenAd() = default;
    SimulatedFullScreenAd(const SimulatedFullScreenAd&) = delete;
    SimulatedFullScreenAd& operator=(const SimulatedFullScreenAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    Format format() const { return format_; }
    // "interstitial", "rewarded", "rewardedInterstitial", "appOpen".
    const char* formatWord() const;
    bool isLoaded() const;  // any thread
    bool destroyed() const;
    void destroy();  // drops the ad; later calls do nothing and no more events come

    // The user's actions while it is on screen (the SDK's user* calls), and the paid report.
    // Each raises its events on the SDK thread, as the plan's faults for this unit have them.
    void userClose();
    // False when the reward of this showing was earned already.
    bool earnReward();
    void reportPaid();
    // Seconds the rewarded ad on screen still plays before it pays and offers its close; 0 for
    // every other ad. Any thread.
    double countdownLeft() const;

protected:
    SimulatedFullScreenAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId, Format format);
    // Presents the loaded ad: on success the ad is no longer loaded and raisePresented follows on the
    // SDK thread; when it cannot (nothing loaded, another ad on screen, the plan's showFails),
    // raiseFailedToShow follows instead.
    void showAd();
    // Asks the plan, and after its latency, on the SDK thread, marks the ad loaded or not and calls
    // `answer` with whether it filled (unless the ad was destroyed meanwhile).
    void loadThen(std::function<void(bool filled)> answer);
    std::shared_ptr<SimulatedAdsSdk> sdk() const { return sdk_.lock(); }
    void setLoaded(bool loaded);
    std::string describe() const;  // "interstitial ID"

    // SDK thread.
    virtual void raisePresented() = 0;
    virtual void raiseFailedToShow(const AdError& error) = 0;
    virtual void raiseDismissed() = 0;
    virtual void raisePaid(const AdValue& value) = 0;
    virtual void raiseEarnedReward(const Reward&) {}

    mutable std::mutex mutex_;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool rewardEarned_ = false;    // in the current showing
    bool rewardHeld_ = false;      // earned, to be reported after the close (the rewardAfterClose fault)
    std::vector<AdFault> faults_;  // of the current showing, read as it is presented
    double countdownEnds_ = -1;    // on the SDK clock; -1: no count-down

private:
    bool hasFault(AdFault f) const;  // the lock is held
    int repeats() const;             // 2 under doubleBinding; the lock is held

    std::weak_ptr<SimulatedAdsSdk> sdk_;
    std::string unitId_;
    Format format_;
};

}  // namespace fh::ads_sdk
