// The simulated rewarded video.
#include "platform/ads_sim/SimulatedRewardedAd.h"

#include "platform/ads_sim/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

// Puts the rewarded ad's events on top of the full-screen base. A load ends in loaded or
// failed-to-load, and a show is reported through the raise overrides, with the earned reward as an
// event of its own. The SDK is held weakly, so an ad can outlive it.
std::shared_ptr<SimulatedRewardedAd> SimulatedRewardedAd::create(SimulatedAdsSdk& sdk, std::string unitId) {
    auto ad = std::make_shared<SimulatedRewardedAd>(sdk.weakSelf(), std::move(unitId));
    sdk.sdkLog("create " + ad->describe());
    return ad;
}

SimulatedRewardedAd::SimulatedRewardedAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId)
    : SimulatedFullScreenAd(std::move(sdk), std::move(unitId), Format::Rewarded) {}

void SimulatedRewardedAd::loadAd(const AdRequest&) {
    // The completion holds only a plain pointer to the ad and does not extend its life.
    loadThen([this](bool filled) {
        if (filled)
            onAdLoaded.raise();
        else
            onAdFailedToLoad.raise(AdFailedToLoadEventArgs{LoadAdError::noFill()});
    });
}

void SimulatedRewardedAd::show() {
    showAd();
}

Reward SimulatedRewardedAd::getRewardItem() const {
    auto s = sdk();
    // Looked up in the plan at each call, not stored at load; once the SDK is gone the result is a
    // default Reward.
    return s ? s->plan().reward : Reward{};
}

void SimulatedRewardedAd::raisePresented() {
    onAdOpening.raise();
    onAdDidRecordImpression.raise();
}
void SimulatedRewardedAd::raiseFailedToShow(const AdError& error) {
    onAdFailedToShow.raise(AdErrorEventArgs{error});
}
void SimulatedRewardedAd::raiseDismissed() {
    onAdClosed.raise();
}
void SimulatedRewardedAd::raisePaid(const AdValue& value) {
    onPaidEvent.raise(AdValueEventArgs{value});
}
void SimulatedRewardedAd::raiseEarnedReward(const Reward& reward) {
    onUserEarnedReward.raise(reward);
}

}  // namespace fh::ads_sdk
