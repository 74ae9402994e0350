// The mobile ads SDK as the ads layer sees it: start-up, the ads it makes, the app-state
// notification and its clock. This folder is the whole port: this face, the ad objects it hands out
// (BannerView, InterstitialAd, RewardedAd, RewardedInterstitialAd, AppOpenAd), their value types,
// events and the main-thread executor. A phone build bridges the real SDK behind it; the desktop's
// simulated SDK lives in platform/ads_sim, which the ads layer cannot include.
//
// Threads. Every operation is called on the main thread unless it says "any thread". Events and load
// completions come on the SDK's own thread (the app-state notification excepted, on the main
// thread): handlers that touch game state hand their work over with `mainThread().enqueue(...)`,
// which the frame drains at its AdsDispatch stage.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sdk/AppOpenAd.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/MainThreadExecutor.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/RewardedInterstitialAd.h"

namespace fh {
class App;
}

namespace fh::ads_sdk {

class AdsSdk : public std::enable_shared_from_this<AdsSdk> {
public:
    virtual ~AdsSdk() = default;

    // Main thread: starts the SDK; the completion runs on the SDK thread with one status per adapter,
    // a second call starting nothing new but still getting its completion.
    virtual void initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual bool initialized() const = 0;  // any thread: the first initialisation has completed
    // Any thread: alias (an id field name, "AD_UNIT_ID") -> unit id, how its log names units; replaces the
    // last map.
    virtual void setUnitAliases(std::map<std::string, std::string> aliases) = 0;
    // Any thread: unit id -> its tier in the ads layer's waterfall, how the SDK labels its test ads
    // (a bridge to a real SDK may ignore it); replaces the last map.
    virtual void setUnitTiers(std::map<std::string, AdTier> tiers) = 0;
    // Any thread: where the SDK's threads hand work to the main thread (drained at AdsDispatch).
    virtual MainThreadExecutor& mainThread() = 0;

    // Main thread: subscribers are called on the main thread in the order subscribed, at every report.
    virtual int subscribeAppState(std::function<void(AppState)> handler) = 0;
    virtual void unsubscribeAppState(int id) = 0;  // main thread
    // Main thread: the platform's report of a pause or resume (a repeated state is passed on too).
    virtual void setAppState(AppState state) = 0;
    virtual AppState appState() const = 0;  // main thread: the state last reported
    // Any thread: the SDK's UTC time, by which ads age.
    virtual std::chrono::system_clock::time_point utcNow() const = 0;

    // Main thread: a new banner view, shown, waiting for its first load.
    virtual std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId) = 0;  // main thread
    virtual std::shared_ptr<RewardedAd> createRewarded(std::string unitId) = 0;          // main thread
    // Any thread: `onLoaded` runs on the SDK thread with the loaded ad or the load error.
    virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          RewardedInterstitialAd::LoadCallback onLoaded) = 0;
    // Any thread: `onLoaded` runs on the SDK thread with the loaded ad or the load error.
    virtual void loadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request, AppOpenAd::LoadCallback onLoaded) = 0;
};

// Makes `sdk` the app's SDK, what sdkFor returns from then on; the program installs its chosen SDK
// at start, before the first scene.
void install(App& app, std::shared_ptr<AdsSdk> sdk);

// The SDK the program installed. With none installed the build is broken: one error line says so and
// the program exits (code 3) rather than play on without ads.
AdsSdk& sdkFor(App& app);

}  // namespace fh::ads_sdk
