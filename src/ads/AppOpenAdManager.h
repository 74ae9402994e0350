// App-open ads: one ad unit, no waterfall. Holds one loaded ad and shows it when the player comes
// back to the game, if it is younger than four hours and none is on screen; a dismissal or a failed
// presentation loads the next one. Independent of the ad manager: it consults neither the
// ads-removed flag nor the device's ad class.
//
// Threads: LoadAd's completion and the ad's handlers run on the SDK thread and are not forwarded;
// ShowAdIfAvailable runs on the main thread. `ad`, `loadTime` and `isShowingAd` are guarded together
// by one mutex, so the main thread never sees a new ad with the old load time.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace fh {

namespace ads_sdk {
class AdsSdk;
class AppOpenAd;
}  // namespace ads_sdk

class AppOpenAdManager {
public:
    // The app-open unit; configuration, set by the start-up scene from data/ads.json.
    static inline std::string AD_UNIT_ID;

    // The one instance of the process, made on first use.
    static AppOpenAdManager& Instance();

    // The SDK the instance loads from; the caller component sets it when it starts.
    void useSdk(const std::shared_ptr<ads_sdk::AdsSdk>& sdk);

    // An ad is held and it loaded less than 4 hours ago (UTC, on the SDK's clock).
    bool IsAdAvailable() const;
    void LoadAd();
    void ShowAdIfAvailable();

    // SDK thread.
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const std::string& message);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const std::string& currencyCode, long long value);

    bool isShowingAd() const;
    bool holdsAd() const;

    // Drops the held ad and the SDK (tests only: each test has its own app and SDK).
    void resetForTests();

private:
    AppOpenAdManager() = default;
    std::shared_ptr<ads_sdk::AdsSdk> sdk() const;

    mutable std::mutex mutex_;  // guards everything below
    std::weak_ptr<ads_sdk::AdsSdk> sdk_;
    std::chrono::system_clock::time_point loadTime;
    std::shared_ptr<ads_sdk::AppOpenAd> ad;
    bool isShowingAd_ = false;
    std::shared_ptr<ads_sdk::AppOpenAd> bound_;  // the ad whose events are bound (once per ad)
};

}  // namespace fh
