// The simulated interstitial.
#include "platform/ads_sim/SimulatedInterstitialAd.h"

#include "platform/ads_sim/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

// Puts the interstitial's events on top of the full-screen base. loadAd() gives loadThen() a
// completion that raises loaded or failed-to-load, and show() goes straight to showAd(). The raise
// overrides then turn the base's presented, failed, dismissed and paid reports into this face's
// events.
std::shared_ptr<SimulatedInterstitialAd> SimulatedInterstitialAd::create(SimulatedAdsSdk& sdk,
                                                                         std::string unitId) {
    auto ad = std::make_shared<SimulatedInterstitialAd>(sdk.weakSelf(), std::move(unitId));
    sdk.sdkLog("create " + ad->describe());
    return ad;
}

SimulatedInterstitialAd::SimulatedInterstitialAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId)
    : SimulatedFullScreenAd(std::move(sdk), std::move(unitId), Format::Interstitial) {}

void SimulatedInterstitialAd::loadAd(const AdRequest&) {
    // The completion captures a plain pointer, which does not keep the ad alive, so it may run
    // only while the ad exists.
    loadThen([this](bool filled) {
        if (filled)
            onAdLoaded.raise();
        else
            onAdFailedToLoad.raise(AdFailedToLoadEventArgs{LoadAdError::noFill()});
    });
}

void SimulatedInterstitialAd::show() {
    showAd();
}

void SimulatedInterstitialAd::raisePresented() {
    // Listeners hear that the ad opened before its impression is recorded.
    onAdOpening.raise();
    onAdDidRecordImpression.raise();
}
void SimulatedInterstitialAd::raiseFailedToShow(const AdError& error) {
    onAdFailedToShow.raise(AdErrorEventArgs{error});
}
void SimulatedInterstitialAd::raiseDismissed() {
    onAdClosed.raise();
}
void SimulatedInterstitialAd::raisePaid(const AdValue& value) {
    onPaidEvent.raise(AdValueEventArgs{value});
}

}  // namespace fh::ads_sdk
