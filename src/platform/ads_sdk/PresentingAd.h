// The full-screen ads that report through the "full-screen content" events (the app-open ad and the
// rewarded interstitial): one set of events and the one way of raising them.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/FullScreenAd.h"

namespace fh::ads_sdk {

class PresentingAd : public FullScreenAd {
public:
    AdEvent<> onAdDidDismissFullScreenContent;
    AdEvent<const AdErrorEventArgs&> onAdFailedToPresentFullScreenContent;
    AdEvent<> onAdDidPresentFullScreenContent;
    AdEvent<> onAdDidRecordImpression;
    AdEvent<const AdValueEventArgs&> onPaidEvent;

protected:
    using FullScreenAd::FullScreenAd;

    void raisePresented() override;
    void raiseFailedToShow(const AdError& error) override;
    void raiseDismissed() override;
    void raisePaid(const AdValue& value) override;
};

}  // namespace fh::ads_sdk
