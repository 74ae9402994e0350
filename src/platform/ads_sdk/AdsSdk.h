// The simulated mobile ads SDK: initialisation, the ad plan that decides fill, the SDK's thread and
// clock, the main-thread executor, the app-state notification, and what is on screen.
//
// How the ads layer reaches it: `ads_sdk::sdkFor(app)` returns the App's SDK service, creating it on
// first use (so no start-up code has to make it; it lives until the App ends). Creating it reads the
// ad plan (`--ad-plan FILE`, else <contentDir>/adplan.json), installs the frame hook and starts the
// SDK thread.
//
// Threads. Every operation is called on the main thread unless it says "any thread". Every event
// and every load completion is raised on the SDK's own thread, never on the main thread; the
// app-state notification is the exception and is raised on the main thread. Handlers that touch game
// state must hand their work to the main thread with `mainThread().enqueue(...)`.
//
// Time. In headless runs the SDK clock is the app's virtual clock (realtimeSinceStartup): once per
// frame, before the main-thread queue is drained (the AdsDispatch stage), the SDK's hook grants the SDK
// thread the frame's time and waits until it has raised every event due by then; then it drains the queue. A
// load made at time t answers at t + the plan's latency. So the same script gives the same output,
// byte for byte. In window mode the SDK thread runs on the wall clock and events come when they come.
//
// `--sdk-log` writes one line per SDK operation (see the README): "SDK: load banner ID (smart 800x32)
// at Top", "SDK: present interstitial ID".
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdPlan.h"
#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sdk/MainThreadExecutor.h"
#include "platform/ads_sdk/SdkScheduler.h"

namespace fh {
class App;
}

namespace fh::ads_sdk {

class BannerView;
class FullScreenAd;

// A banner view that is shown (not hidden, not destroyed), for the renderer and for scripts.
struct BannerInfo {
    std::string unitId;
    std::string label;       // the alias of the unit when the ads layer gave one, else the id
    std::string formatWord;  // "smallBanner", "smallAdaptiveBanner", "smallSmartBanner", "mediumBanner"
    AdSize size;             // resolved: width and height in dp
    AdPosition position = AdPosition::Top;
    bool filled = false;  // an ad has loaded into it; an empty view shows nothing
};

// The full-screen ad on screen.
struct FullScreenInfo {
    std::string unitId;
    std::string label;
    std::string formatWord;  // "interstitial", "rewarded", "rewardedInterstitial", "appOpen"
};

class AdsSdk : public std::enable_shared_from_this<AdsSdk> {
public:
    // Makes an SDK for `app` with the plan it is given, installs its frame hook and starts its
    // thread. The hook holds only a weak reference, so an SDK may die before its app (tests).
    static std::shared_ptr<AdsSdk> create(App& app, AdPlan plan);
    // As above, reading the plan from the app's options (its ad plan file, else <contentDir>/adplan.json).
    // A plan file that cannot be read or parsed writes one error line naming the file and the field,
    // and the SDK uses the built-in plan (every request fills).
    static std::shared_ptr<AdsSdk> create(App& app);
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    App& app() { return app_; }

    // ---- initialisation
    // Starts the SDK. After the plan's initLatency the completion runs on the SDK thread with one
    // status per adapter of the plan, in the plan's order. A second call starts nothing new but
    // still gets its completion.
    void initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool initialized() const;  // any thread

    // ---- the ads layer's names for its units
    // alias (an id field name, "AD_UNIT_ID") -> ad-unit id. Used to match plan entries and to label
    // what is on screen. Replaces the earlier map. Any thread.
    void setUnitAliases(std::map<std::string, std::string> aliases);
    std::string labelFor(const std::string& unitId) const;  // any thread

    // ---- the executor (any thread may enqueue; the frame hook drains)
    MainThreadExecutor& mainThread() { return executor_; }

    // ---- app state (main thread)
    // Subscribers are called on the main thread, in the order subscribed, each time the state changes
    // (a repeated state is passed on as well: the platform reports every pause and resume).
    int subscribeAppState(std::function<void(AppState)> handler);
    void unsubscribeAppState(int id);
    void setAppState(AppState state);  // window focus, or the `app background|foreground` command
    AppState appState() const { return appState_; }

    // ---- clocks
    // Seconds on the SDK clock: the app's virtual clock in headless runs (on the SDK thread: the
    // time the event being raised was due), the wall clock since start in window mode. Any thread.
    double now() const;
    // The SDK's UTC time: the wall clock in window mode; in headless runs a fixed start
    // (2025-01-01 00:00:00 UTC) plus now(). Both plus any skipForward. Any thread.
    std::chrono::system_clock::time_point utcNow() const;
    // Moves the UTC clock (only) forward, for tests of ad expiry without hours of frames.
    void skipForward(double seconds);

    // ---- the plan
    const AdPlan& plan() const { return plan_; }
    // The outcome of the next request of this unit by this kind of ad, consumed from the plan.
    Fill nextFill(const std::string& kindWord, const std::string& unitId);  // any thread
    bool showFails(const std::string& kindWord, const std::string& unitId) const;

    // ---- the screen (main thread)
    std::vector<BannerInfo> visibleBanners() const;
    std::optional<FullScreenInfo> presentedAd() const;
    // The shown, filled banner of that format shown most recently; nullptr when none.
    std::shared_ptr<BannerView> visibleBanner(const std::string& formatWord) const;
    // The banner the user is visiting (after a tap, until the return), if any.
    std::shared_ptr<BannerView> openedBanner(const std::string& formatWord) const;
    std::shared_ptr<FullScreenAd> presentedFullScreenAd() const;
    // Screen size in dp: 800x360 in landscape, 360x800 with --portrait.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // An adaptive or smart size with its width and height worked out for this screen.
    AdSize resolve(const AdSize& size) const;

    // ---- the user, as the script commands drive it (main thread; events follow on the SDK thread)
    // Each returns false with `error` set when there is nothing to act on.
    bool userCloses(std::string& error);                               // dismiss the full-screen ad on screen
    bool userEarnsReward(std::string& error);                          // its user earns the reward
    bool userTaps(const std::string& formatWord, std::string& error);  // opens a banner's content
    bool userReturns(const std::string& formatWord, std::string& error);  // comes back from it
    bool paid(const std::string& formatWord, std::string& error);  // a banner, or "" for the full-screen ad

    // ---- internals shared with the ad objects
    SdkScheduler& scheduler() { return *scheduler_; }
    // Schedules work `delay` seconds after now() on the SDK thread. Any thread.
    void after(double delay, std::function<void()> work);
    bool sdkLogOn() const { return sdkLog_; }
    void sdkLog(const std::string& line) const;  // writes "SDK: " + line when --sdk-log is on
    void trackBanner(const std::shared_ptr<BannerView>& view);
    void forgetBanner(const BannerView& view);
    void bannerShown(BannerView& view);                     // keeps the most recently shown last
    bool present(const std::shared_ptr<FullScreenAd>& ad);  // false: another one is on screen
    void dismissed(const FullScreenAd& ad);
    // The frame hook: grant the frame's time, then drain the executor. Main thread.
    void onFrame();

private:
    AdsSdk(App& app, AdPlan plan);
    void start();
    const std::vector<Fill>* planEntry(const std::string& kindWord, const std::string& unitId,
                                       std::string& key) const;

    App& app_;
    AdPlan plan_;
    bool headless_;
    bool sdkLog_;
    int screenWidth_ = 800;
    int screenHeight_ = 360;
    MainThreadExecutor executor_;
    std::unique_ptr<SdkScheduler> scheduler_;
    int hookId_ = 0;
    std::thread::id mainThreadId_;
    double initDue_ = -1;

    mutable std::mutex mutex_;  // guards everything below: the SDK thread reads and writes it too
    bool initStarted_ = false;
    bool initialized_ = false;
    std::map<std::string, std::string> aliases_;   // alias -> id
    std::map<std::string, std::size_t> consumed_;  // plan key -> requests answered so far
    double utcSkew_ = 0;
    // Every view not destroyed, in order of last show. A view the ads layer drops without destroying
    // stays here, and on screen, as it would on a phone.
    std::vector<std::shared_ptr<BannerView>> banners_;
    std::shared_ptr<FullScreenAd> presented_;

    std::vector<std::pair<int, std::function<void(AppState)>>> appStateSubscribers_;
    int nextSubscriber_ = 1;
    AppState appState_ = AppState::Foreground;
};

// The App's SDK, created on first use as a service of the App.
AdsSdk& sdkFor(App& app);

}  // namespace fh::ads_sdk
