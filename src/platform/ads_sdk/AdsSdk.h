// The mobile ads SDK as the ads layer sees it: start-up, the ads it makes, the app-state
// notification and its clock. The simulated SDK (SimulatedAdsSdk) is one implementation; a phone
// build bridges the real SDK behind this same face. The simulation's own controls (the fault plan,
// the user's taps, what is on screen) are on SdkSimulation, which only scripts, tests and the
// desktop renderer use.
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
#include <optional>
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

    // Starts the SDK; the completion runs on the SDK thread with one status per adapter. A second
    // call starts nothing new but still gets its completion.
    virtual void initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual bool initialized() const = 0;  // any thread

    // alias (an id field name, "AD_UNIT_ID") -> ad-unit id: how the ads layer names its units in
    // logs and plans. Replaces the earlier map. Any thread.
    virtual void setUnitAliases(std::map<std::string, std::string> aliases) = 0;

    // Where the SDK's threads hand work to the main thread (any thread may enqueue).
    virtual MainThreadExecutor& mainThread() = 0;

    // The app's pause and resume: subscribers are called on the main thread, in the order subscribed,
    // each time the platform reports a change (a repeated state too).
    virtual int subscribeAppState(std::function<void(AppState)> handler) = 0;
    virtual void unsubscribeAppState(int id) = 0;
    virtual void setAppState(AppState state) = 0;  // the platform's report: window focus, a phone's pause
    virtual AppState appState() const = 0;

    // The SDK's UTC time, by which ads age. Any thread.
    virtual std::chrono::system_clock::time_point utcNow() const = 0;

    // The ads it makes; each raises its events on the SDK thread.
    virtual std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(std::string unitId) = 0;
    virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          RewardedInterstitialAd::LoadCallback onLoaded) = 0;
    virtual void loadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request, AppOpenAd::LoadCallback onLoaded) = 0;
};

// The App's SDK: the one installed at start, else the simulated SDK, made on first use as a service
// of the App (reading the app's ad plan) and living until the App ends.
AdsSdk& sdkFor(App& app);

}  // namespace fh::ads_sdk
