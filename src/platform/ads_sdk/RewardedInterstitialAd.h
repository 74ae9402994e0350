// A rewarded interstitial as the ads layer holds it: loaded by the SDK
// (AdsSdk::loadRewardedInterstitial) and delivered to a completion; shown once with an earned-reward
// callback.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sdk/PresentingAd.h"

namespace fh::ads_sdk {

class RewardedInterstitialAd : public PresentingAd {
public:
    // Runs on the SDK thread with the ad, or with nothing and the load error: exactly one is set.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;

    // Any thread: presents the ad; `userEarnedReward` runs on the SDK thread if its user earns the reward.
    virtual void show(std::function<void(const Reward&)> userEarnedReward) = 0;
    virtual bool isLoaded() const = 0;  // any thread: loaded and not shown yet
};

}  // namespace fh::ads_sdk
