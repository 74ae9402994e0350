// An interstitial ad object.
#include "platform/ads_sdk/InterstitialAd.h"

#include "platform/ads_sdk/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

// Fits the interstitial format onto the shared full-screen machinery. create builds the ad around
// a weak link to the SDK and logs it; loadAd and show hand the work to the base class, whose calls
// come back through the raise overrides and leave as this format's own events.
std::shared_ptr<InterstitialAd> InterstitialAd::create(SimulatedAdsSdk& sdk, std::string unitId) {
    auto ad = std::make_shared<InterstitialAd>(sdk.weakSelf(), std::move(unitId));
    sdk.sdkLog("create " + ad->describe());
    return ad;
}

InterstitialAd::InterstitialAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId)
    : FullScreenAd(std::move(sdk), std::move(unitId), Format::Interstitial) {}

void InterstitialAd::loadAd(const AdRequest&) {
    loadThen([this](bool filled) {
        if (filled)
            onAdLoaded.raise();
        else
            onAdFailedToLoad.raise(AdFailedToLoadEventArgs{LoadAdError::noFill()});
    });
}

void InterstitialAd::show() {
    showAd();
}

// The opening goes out before the impression, so handlers learn of the two in that order.
void InterstitialAd::raisePresented() {
    onAdOpening.raise();
    onAdDidRecordImpression.raise();
}
void InterstitialAd::raiseFailedToShow(const AdError& error) {
    onAdFailedToShow.raise(AdErrorEventArgs{error});
}
void InterstitialAd::raiseDismissed() {
    onAdClosed.raise();
}
void InterstitialAd::raisePaid(const AdValue& value) {
    onPaidEvent.raise(AdValueEventArgs{value});
}

}  // namespace fh::ads_sdk
