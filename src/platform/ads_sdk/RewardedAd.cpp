// A rewarded ad object.
#include "platform/ads_sdk/RewardedAd.h"

#include "platform/ads_sdk/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

// Fits the rewarded format onto the shared full-screen machinery. Loading and showing go to the
// base class, and its raise calls come back here to be sent out as this format's events, the
// earned reward among them.
std::shared_ptr<RewardedAd> RewardedAd::create(SimulatedAdsSdk& sdk, std::string unitId) {
    auto ad = std::make_shared<RewardedAd>(sdk.weakSelf(), std::move(unitId));
    sdk.sdkLog("create " + ad->describe());
    return ad;
}

RewardedAd::RewardedAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId)
    : FullScreenAd(std::move(sdk), std::move(unitId), Format::Rewarded) {}

void RewardedAd::loadAd(const AdRequest&) {
    loadThen([this](bool filled) {
        if (filled)
            onAdLoaded.raise();
        else
            onAdFailedToLoad.raise(AdFailedToLoadEventArgs{LoadAdError::noFill()});
    });
}

void RewardedAd::show() {
    showAd();
}

// Reads the plan at the time of the call and stores nothing at load. Once the SDK is gone the weak
// link yields null, and a default Reward is returned.
Reward RewardedAd::getRewardItem() const {
    auto s = sdk();
    return s ? s->plan().reward : Reward{};
}

void RewardedAd::raisePresented() {
    onAdOpening.raise();
    onAdDidRecordImpression.raise();
}
void RewardedAd::raiseFailedToShow(const AdError& error) {
    onAdFailedToShow.raise(AdErrorEventArgs{error});
}
void RewardedAd::raiseDismissed() {
    onAdClosed.raise();
}
void RewardedAd::raisePaid(const AdValue& value) {
    onPaidEvent.raise(AdValueEventArgs{value});
}
void RewardedAd::raiseEarnedReward(const Reward& reward) {
    onUserEarnedReward.raise(reward);
}

}  // namespace fh::ads_sdk
