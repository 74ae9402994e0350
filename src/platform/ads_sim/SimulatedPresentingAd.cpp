// Events of the full-screen-content family, raised on the SDK thread.
#include "platform/ads_sim/SimulatedPresentingAd.h"

namespace fh::ads_sdk {

// Passes the base's reports on as events of `face_`, the same object seen through its PresentingAd
// base. The constructor only binds that reference and raises nothing through it. No lifetime needs
// managing, since both are parts of one object.
SimulatedPresentingAd::SimulatedPresentingAd(PresentingAd& face, std::weak_ptr<SimulatedAdsSdk> sdk,
                                             std::string unitId, Format format)
    : SimulatedFullScreenAd(std::move(sdk), std::move(unitId), format), face_(face) {}

void SimulatedPresentingAd::raisePresented() {
    // Presentation is announced before the impression is recorded.
    face_.onAdDidPresentFullScreenContent.raise();
    face_.onAdDidRecordImpression.raise();
}
void SimulatedPresentingAd::raiseFailedToShow(const AdError& error) {
    face_.onAdFailedToPresentFullScreenContent.raise(AdErrorEventArgs{error});
}
void SimulatedPresentingAd::raiseDismissed() {
    face_.onAdDidDismissFullScreenContent.raise();
}
void SimulatedPresentingAd::raisePaid(const AdValue& value) {
    face_.onPaidEvent.raise(AdValueEventArgs{value});
}

}  // namespace fh::ads_sdk
