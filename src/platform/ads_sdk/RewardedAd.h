// A rewarded video as the ads layer holds it: a full-screen ad object for one unit
// (AdsSdk::createRewarded) whose user can earn a reward.
#pragma once

#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdTypes.h"

namespace fh::ads_sdk {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    // Raised on the SDK thread.
    AdEvent<> onAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<const AdErrorEventArgs&> onAdFailedToShow;
    AdEvent<const Reward&> onUserEarnedReward;
    AdEvent<> onAdClosed;
    AdEvent<> onAdDidRecordImpression;
    AdEvent<const AdValueEventArgs&> onPaidEvent;

    virtual void loadAd(const AdRequest& request) = 0;  // main thread: onAdLoaded or onAdFailedToLoad follows
    virtual void show() = 0;            // main thread: onAdOpening, or onAdFailedToShow when none is loaded
    virtual bool isLoaded() const = 0;  // any thread: a loaded ad waits to be shown
    virtual void destroy() = 0;         // main thread: no more events after it
    virtual const std::string& unitId() const = 0;  // any thread
};

}  // namespace fh::ads_sdk
