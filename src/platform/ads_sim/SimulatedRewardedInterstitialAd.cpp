// The simulated rewarded interstitial.
#include "platform/ads_sim/SimulatedRewardedInterstitialAd.h"

#include "platform/ads_sim/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

// Loads and shows an ad that reaches its caller only through a completion. load() creates the
// object and passes it on when filled, show() stores the reward callback and starts the
// presentation, and raiseEarnedReward() runs that callback.
SimulatedRewardedInterstitialAd::SimulatedRewardedInterstitialAd(std::weak_ptr<SimulatedAdsSdk> sdk,
                                                                 std::string unitId)
    : SimulatedPresentingAd(*this, std::move(sdk), std::move(unitId), Format::RewardedInterstitial) {}

void SimulatedRewardedInterstitialAd::load(SimulatedAdsSdk& sdk, const std::string& unitId, const AdRequest&,
                                           LoadCallback onLoaded) {
    auto ad = std::make_shared<SimulatedRewardedInterstitialAd>(sdk.weakSelf(), unitId);
    // The answer holds the only reference until the completion takes the ad.
    ad->loadThen([ad, onLoaded = std::move(onLoaded)](bool filled) {
        // With no completion nobody takes the ad, and it goes when this lambda does.
        if (!onLoaded) return;
        if (filled)
            onLoaded(ad, std::nullopt);
        else
            onLoaded(nullptr, LoadAdError::noFill());
    });
}

void SimulatedRewardedInterstitialAd::show(std::function<void(const Reward&)> userEarnedReward) {
    {
        // Stored before showAd(), so a reward raised during the show finds this show's callback.
        std::lock_guard lock(mutex_);
        rewardCallback_ = std::move(userEarnedReward);
    }
    showAd();
}

Reward SimulatedRewardedInterstitialAd::getRewardItem() const {
    auto s = sdk();
    return s ? s->plan().reward : Reward{};
}

void SimulatedRewardedInterstitialAd::raiseEarnedReward(const Reward& reward) {
    std::function<void(const Reward&)> callback;
    {
        // Copied under the lock but run outside it, so the callback may call show() without mutex_
        // already held.
        std::lock_guard lock(mutex_);
        callback = rewardCallback_;
    }
    if (callback) callback(reward);
}

}  // namespace fh::ads_sdk
