// The events of the full-screen ads that report through "full-screen content" (the app-open ad and
// the rewarded interstitial), raised on the SDK thread.
#pragma once

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdTypes.h"

namespace fh::ads_sdk {

class PresentingAd {
public:
    virtual ~PresentingAd() = default;

    AdEvent<> onAdDidDismissFullScreenContent;
    AdEvent<const AdErrorEventArgs&> onAdFailedToPresentFullScreenContent;
    AdEvent<> onAdDidPresentFullScreenContent;
    AdEvent<> onAdDidRecordImpression;
    AdEvent<const AdValueEventArgs&> onPaidEvent;
};

}  // namespace fh::ads_sdk
