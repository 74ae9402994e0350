// A rewarded interstitial: loaded by the SDK and delivered to a completion; shown once with an
// earned-reward callback.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/PresentingAd.h"

namespace fh::ads_sdk {

class RewardedInterstitialAd : public PresentingAd {
public:
    // Exactly one of the two is set.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;

    // Any thread. After the plan's latency `onLoaded` runs on the SDK thread with the ad, or with
    // nothing and the load error.
    static void load(SimulatedAdsSdk& sdk, const std::string& unitId, const AdRequest& request,
                     LoadCallback onLoaded);

    // `userEarnedReward` runs on the SDK thread if the user earns the reward (`ad reward`).
    void show(std::function<void(const Reward&)> userEarnedReward);
    Reward getRewardItem() const;

    RewardedInterstitialAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId);

protected:
    void raiseEarnedReward(const Reward& reward) override;

private:
    std::function<void(const Reward&)> rewardCallback_;  // guarded by mutex_
};

}  // namespace fh::ads_sdk
