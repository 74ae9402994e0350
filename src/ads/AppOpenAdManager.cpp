// App-open ads.
#include "ads/AppOpenAdManager.h"

#include <string>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/AppOpenAd.h"
#include "platform/core/Log.h"

namespace fh {

// Keeps one app-open ad in a loop of load, show and reload. LoadAd stores the ad with its load
// time, ShowAdIfAvailable checks its age, binds the handlers and shows it, and the dismissal and
// failure handlers drop it and call LoadAd again. useSdk must come first, because without an SDK
// loading and showing return silently. The mutex is not recursive and sdk() takes it, so SDK calls
// and LoadAd are made with it released.
AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

// Only a weak reference is kept, so this process-long instance does not hold an SDK alive after
// its owner lets go.
void AppOpenAdManager::useSdk(const std::shared_ptr<ads_sdk::AdsSdk>& sdk) {
    std::lock_guard lock(mutex_);
    sdk_ = sdk;
}

std::shared_ptr<ads_sdk::AdsSdk> AppOpenAdManager::sdk() const {
    std::lock_guard lock(mutex_);
    return sdk_.lock();
}

bool AppOpenAdManager::IsAdAvailable() const {
    auto s = sdk();
    if (!s) return false;
    // The clock is read before the lock. An ad stored in between gives a slightly negative age,
    // which still counts as fresh.
    const auto now = s->utcNow();
    std::lock_guard lock(mutex_);
    if (!ad) return false;
    // Fractional hours, not whole ones: 3 h 57 min is 3.95 and passes, exactly 4 h is 4.0 and does
    // not.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(now - loadTime).count();
    return hours < 4.0;
}

bool AppOpenAdManager::isShowingAd() const {
    std::lock_guard lock(mutex_);
    return isShowingAd_;
}

bool AppOpenAdManager::holdsAd() const {
    std::lock_guard lock(mutex_);
    return ad != nullptr;
}

void AppOpenAdManager::LoadAd() {
    auto s = sdk();
    if (!s) return;
    std::weak_ptr<ads_sdk::AdsSdk> weakSdk = s;
    s->loadAppOpen(AD_UNIT_ID, ads_sdk::ScreenOrientation::LandscapeLeft, ads_sdk::AdRequest{},
                   [this, weakSdk](std::shared_ptr<ads_sdk::AppOpenAd> loaded,
                                   std::optional<ads_sdk::LoadAdError> error) {
                       if (error || !loaded) {
                           // A failed load keeps whatever ad was held before.
                           Log::info("Failed to load the ad. (reason: " +
                                     (error ? error->message : std::string("no ad")) + ")");
                           return;
                       }
                       // The SDK's clock dates the ad, so an ad that arrives after the SDK has
                       // gone is discarded.
                       auto sdkNow = weakSdk.lock();
                       if (!sdkNow) return;
                       const auto now = sdkNow->utcNow();
                       std::lock_guard lock(mutex_);
                       ad = std::move(loaded);
                       loadTime = now;
                   });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable()) return;
    std::shared_ptr<ads_sdk::AppOpenAd> shown;
    bool bind = false;
    {
        std::lock_guard lock(mutex_);
        // Checked again because the lock was free after IsAdAvailable, and a handler on the SDK
        // thread may have dropped the ad or marked it as showing.
        if (isShowingAd_ || !ad) return;
        shown = ad;
        // Showing the same ad twice must not add the handlers twice, or one dismissal would start
        // two loads. Because bound_ owns the ad, a new ad cannot reuse its address and be mistaken
        // for it.
        bind = bound_ != ad;
        bound_ = ad;
    }
    if (bind) {
        // `this` is the process's single instance, which outlives every ad.
        shown->onAdDidDismissFullScreenContent += [this] { HandleAdDidDismissFullScreenContent(); };
        shown->onAdFailedToPresentFullScreenContent += [this](const ads_sdk::AdErrorEventArgs& e) {
            HandleAdFailedToPresentFullScreenContent(e.adError.message);
        };
        shown->onAdDidPresentFullScreenContent += [this] { HandleAdDidPresentFullScreenContent(); };
        shown->onAdDidRecordImpression += [this] { HandleAdDidRecordImpression(); };
        shown->onPaidEvent += [this](const ads_sdk::AdValueEventArgs& e) {
            HandlePaidEvent(e.adValue.currencyCode, static_cast<long long>(e.adValue.value));
        };
    }
    // Called without the lock, since the handlers take it and would deadlock if an event were
    // raised from inside show().
    shown->show();
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    Log::info("Closed app open ad");
    {
        std::lock_guard lock(mutex_);
        ad.reset();
        isShowingAd_ = false;
    }
    // Outside the block above, because LoadAd locks the same mutex through sdk().
    LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const std::string& message) {
    Log::info("Failed to present the ad (reason: " + message + ")");
    {
        std::lock_guard lock(mutex_);
        ad.reset();
    }
    LoadAd();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    Log::info("Displayed app open ad");
    std::lock_guard lock(mutex_);
    isShowingAd_ = true;
}

void AppOpenAdManager::HandleAdDidRecordImpression() {
    Log::info("Recorded ad impression");
}

void AppOpenAdManager::HandlePaidEvent(const std::string& currencyCode, long long value) {
    Log::info("Received paid event. (currency: " + currencyCode + ", value: " + std::to_string(value));
}

void AppOpenAdManager::resetForTests() {
    std::lock_guard lock(mutex_);
    sdk_.reset();
    ad.reset();
    bound_.reset();
    isShowingAd_ = false;
    loadTime = {};
}

}  // namespace fh
