// App-open ads on every return to the foreground.
#include "ads/AppOpenCalling.h"

#include "ads/AppOpenAdManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"

namespace fh {

void AppOpenCalling::start() {
    app().keepAcrossLoads(gameObject());
    ads_sdk::AdsSdk& sdk = ads_sdk::sdkFor(app());
    AppOpenAdManager::Instance().useSdk(sdk.shared_from_this());
    AppOpenAdManager::Instance().LoadAd();
    subscription_ = sdk.subscribeAppState([this](ads_sdk::AppState s) { OnAppStateChanged(s); });
}

void AppOpenCalling::onDestroy() {
    // The subscription lasts the run; it ends only with this component (the end of the app).
    if (subscription_) ads_sdk::sdkFor(app()).unsubscribeAppState(subscription_);
    subscription_ = 0;
}

void AppOpenCalling::OnAppStateChanged(ads_sdk::AppState state) {
    Log::info(std::string("App State is ") + ads_sdk::appStateName(state));
    if (state == ads_sdk::AppState::Foreground) AppOpenAdManager::Instance().ShowAdIfAvailable();
}

}  // namespace fh
