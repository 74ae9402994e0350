// A rewarded video: a full-screen ad object for one unit whose user can earn a reward.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/FullScreenAd.h"

namespace fh::ads_sdk {

class RewardedAd : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> create(SimulatedAdsSdk& sdk, std::string unitId);

    AdEvent<> onAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<const AdErrorEventArgs&> onAdFailedToShow;
    AdEvent<const Reward&> onUserEarnedReward;
    AdEvent<> onAdClosed;
    AdEvent<> onAdDidRecordImpression;
    AdEvent<const AdValueEventArgs&> onPaidEvent;

    void loadAd(const AdRequest& request);
    void show();
    // The plan's reward; meaningful once loaded.
    Reward getRewardItem() const;

    RewardedAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId);

protected:
    void raisePresented() override;
    void raiseFailedToShow(const AdError& error) override;
    void raiseDismissed() override;
    void raisePaid(const AdValue& value) override;
    void raiseEarnedReward(const Reward& reward) override;
};

}  // namespace fh::ads_sdk
