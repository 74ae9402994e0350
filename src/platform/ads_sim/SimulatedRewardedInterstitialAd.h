// The simulated rewarded interstitial: the ads SDK's rewarded-interstitial face on the simulation's
// full-screen ad.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/RewardedInterstitialAd.h"
#include "platform/ads_sim/SimulatedPresentingAd.h"

namespace fh::ads_sdk {

class SimulatedRewardedInterstitialAd final : public RewardedInterstitialAd, public SimulatedPresentingAd {
public:
    // Any thread. After the plan's latency `onLoaded` runs on the SDK thread with the ad, or with
    // nothing and the load error.
    static void load(SimulatedAdsSdk& sdk, const std::string& unitId, const AdRequest& request,
                     LoadCallback onLoaded);

    // `userEarnedReward` runs on the SDK thread if the user earns the reward (`ad reward`).
    void show(std::function<void(const Reward&)> userEarnedReward) override;
    bool isLoaded() const override { return SimulatedFullScreenAd::isLoaded(); }
    Reward getRewardItem() const;

    SimulatedRewardedInterstitialAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId);

protected:
    void raiseEarnedReward(const Reward& reward) override;

private:
    std::function<void(const Reward&)> rewardCallback_;  // guarded by mutex_
};

}  // namespace fh::ads_sdk
