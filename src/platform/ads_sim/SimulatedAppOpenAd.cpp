// The simulated app-open ad.
#include "platform/ads_sim/SimulatedAppOpenAd.h"

#include "platform/ads_sim/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

// AppOpenAd is the first base, so it is already constructed when *this is handed to
// SimulatedPresentingAd.
SimulatedAppOpenAd::SimulatedAppOpenAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId,
                                       ScreenOrientation orientation)
    : SimulatedPresentingAd(*this, std::move(sdk), std::move(unitId), Format::AppOpen),
      orientation_(orientation) {}

void SimulatedAppOpenAd::load(SimulatedAdsSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                              const AdRequest&, LoadCallback onLoaded) {
    // The waiting answer holds the ad, so the caller need not; after a no-fill the caller gets
    // null instead of the ad.
    auto ad = std::make_shared<SimulatedAppOpenAd>(sdk.weakSelf(), unitId, orientation);
    ad->loadThen([ad, onLoaded = std::move(onLoaded)](bool filled) {
        // Without a callback the load still uses up one plan outcome.
        if (!onLoaded) return;
        if (filled)
            onLoaded(ad, std::nullopt);
        else
            onLoaded(nullptr, LoadAdError::noFill());
    });
}

void SimulatedAppOpenAd::show() {
    showAd();
}

}  // namespace fh::ads_sdk
