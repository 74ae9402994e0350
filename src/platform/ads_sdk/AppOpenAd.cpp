// An app-open ad.
#include "platform/ads_sdk/AppOpenAd.h"

#include "platform/ads_sdk/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

// Loads an app-open ad for a unit and orientation and hands it to a completion; latency, fill
// outcome and showing are left to the shared full-screen code.
AppOpenAd::AppOpenAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId, ScreenOrientation orientation)
    : PresentingAd(std::move(sdk), std::move(unitId), Format::AppOpen), orientation_(orientation) {}

void AppOpenAd::load(SimulatedAdsSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest&, LoadCallback onLoaded) {
    auto ad = std::make_shared<AppOpenAd>(sdk.weakSelf(), unitId, orientation);
    // The lambda's copy of `ad` keeps it alive until the answer. On a fill the callback receives
    // it; otherwise it gets a null ad with the no-fill error, and the unfilled ad goes away with
    // the lambda.
    ad->loadThen([ad, onLoaded = std::move(onLoaded)](bool filled) {
        if (!onLoaded) return;
        if (filled)
            onLoaded(ad, std::nullopt);
        else
            onLoaded(nullptr, LoadAdError::noFill());
    });
}

void AppOpenAd::show() {
    showAd();
}

}  // namespace fh::ads_sdk
