// Events of the full-screen-content family, raised on the SDK thread.
#include "platform/ads_sdk/PresentingAd.h"

namespace fh::ads_sdk {

void PresentingAd::raisePresented() {
    onAdDidPresentFullScreenContent.raise();
    onAdDidRecordImpression.raise();
}
void PresentingAd::raiseFailedToShow(const AdError& error) {
    onAdFailedToPresentFullScreenContent.raise(AdErrorEventArgs{error});
}
void PresentingAd::raiseDismissed() {
    onAdDidDismissFullScreenContent.raise();
}
void PresentingAd::raisePaid(const AdValue& value) {
    onPaidEvent.raise(AdValueEventArgs{value});
}

}  // namespace fh::ads_sdk
