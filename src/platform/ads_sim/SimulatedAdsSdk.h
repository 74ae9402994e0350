// The simulated mobile ads SDK, for the desktop and for tests: the ads SDK's face (AdsSdk) and the
// simulation's controls (SdkSimulation) on one object, with the ad plan that decides fill, the SDK's
// thread and clock, the main-thread executor, the app-state notification, and what is on screen.
//
// How it is reached: the program makes it and installs it as its chosen SDK (`install(app, sdk)`,
// before the first scene; it lives until the App ends); then `ads_sdk::sdkFor(app)` returns it as
// the ads layer's SDK and `simulationFor(app)` its controls. Creating it reads the ad plan
// (`--ad-plan FILE`, else <contentDir>/adplan.json), installs the frame hook and starts the SDK
// thread.
//
// Threads: as AdsSdk says. Every event and every load completion is raised on the SDK's own thread.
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

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/MainThreadExecutor.h"
#include "platform/ads_sim/AdPlan.h"
#include "platform/ads_sim/SdkScheduler.h"
#include "platform/ads_sim/SdkSimulation.h"

namespace fh {
class App;
}

namespace fh::ads_sdk {

class SimulatedAdsSdk final : public AdsSdk, public SdkSimulation {
public:
    // Makes an SDK for `app` with the plan it is given, installs its frame hook and starts its
    // thread. The hook holds only a weak reference, so an SDK may die before its app (tests).
    static std::shared_ptr<SimulatedAdsSdk> create(App& app, AdPlan plan);
    // As above, reading the plan from the app's options (its ad plan file, else <contentDir>/adplan.json).
    // A plan file that cannot be read or parsed writes one error line naming the file and the field,
    // and the SDK uses the built-in plan (every request fills).
    static std::shared_ptr<SimulatedAdsSdk> create(App& app);
    ~SimulatedAdsSdk() override;
    SimulatedAdsSdk(const SimulatedAdsSdk&) = delete;
    SimulatedAdsSdk& operator=(const SimulatedAdsSdk&) = delete;

    App& app() { return app_; }

    // ---- initialisation
    // Starts the SDK. After the plan's initLatency the completion runs on the SDK thread with one
    // status per adapter of the plan, in the plan's order. A second call starts nothing new but
    // still gets its completion.
    void initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    bool initialized() const override;  // any thread

    // ---- the ads layer's names for its units
    // alias (an id field name, "AD_UNIT_ID") -> ad-unit id. Used to match plan entries and to label
    // what is on screen. Replaces the earlier map. Any thread.
    void setUnitAliases(std::map<std::string, std::string> aliases) override;
    std::string labelFor(const std::string& unitId) const;                // any thread
    void labelInto(const std::string& unitId, std::string& label) const;  // the same, into a kept string
    // unit id -> tier, which the test ads on screen show. Replaces the earlier map. Any thread.
    void setUnitTiers(std::map<std::string, AdTier> tiers) override;
    AdTier tierFor(const std::string& unitId) const;  // any thread; None for a unit not given one

    // ---- the executor (any thread may enqueue; the frame hook drains)
    MainThreadExecutor& mainThread() override { return executor_; }

    // ---- app state (main thread)
    // Subscribers are called on the main thread, in the order subscribed, each time the state changes
    // (a repeated state is passed on as well: the platform reports every pause and resume).
    int subscribeAppState(std::function<void(AppState)> handler) override;
    void unsubscribeAppState(int id) override;
    void setAppState(AppState state) override;  // window focus, or the `app background|foreground` command
    AppState appState() const override { return appState_; }

    // ---- clocks
    // Seconds on the SDK clock: the app's virtual clock in headless runs (on the SDK thread: the
    // time the event being raised was due), the wall clock since start in window mode. Any thread.
    double now() const;
    // The SDK's UTC time: the wall clock in window mode; in headless runs a fixed start
    // (2025-01-01 00:00:00 UTC) plus now(). Both plus any skipForward. Any thread.
    std::chrono::system_clock::time_point utcNow() const override;
    // Moves the UTC clock (only) forward, for tests of ad expiry without hours of frames.
    void skipForward(double seconds) override;

    // ---- the plan
    const AdPlan& plan() const override { return plan_; }
    // The outcome of the next request of this unit by this kind of ad, consumed from the plan.
    Fill nextFill(const std::string& kindWord, const std::string& unitId) override;  // any thread
    bool showFails(const std::string& kindWord, const std::string& unitId) const override;
    std::vector<AdFault> faults(const std::string& kindWord, const std::string& unitId) const override;
    double rewardCountdown() const override;

    // ---- the screen (main thread)
    void visibleBanners(std::vector<BannerInfo>& out) const override;
    using SdkSimulation::visibleBanners;
    std::optional<FullScreenInfo> presentedAd() const override;
    // The shown, filled banner of that format shown most recently; nullptr when none.
    std::shared_ptr<SimulatedBannerView> visibleBanner(const std::string& formatWord) const override;
    // The banner the user is visiting (after a tap, until the return), if any.
    std::shared_ptr<SimulatedBannerView> openedBanner(const std::string& formatWord) const override;
    std::shared_ptr<SimulatedFullScreenAd> presentedFullScreenAd() const override;
    // Screen size in dp: 800x360 in landscape, 360x800 with --portrait.
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    // An adaptive or smart size with its width and height worked out for this screen.
    AdSize resolve(const AdSize& size) const override;

    // ---- the user, as the script commands drive it (main thread; events follow on the SDK thread)
    // Each returns false with `error` set when there is nothing to act on.
    bool userCloses(
        std::string& error) override;  // dismiss the full-screen ad on screen (not mid-count-down)
    bool userEarnsReward(std::string& error) override;                          // its user earns the reward
    bool userTaps(const std::string& formatWord, std::string& error) override;  // opens a banner's content
    bool userReturns(const std::string& formatWord, std::string& error) override;  // comes back from it
    bool paid(const std::string& formatWord,
              std::string& error) override;  // a banner, or "" for the full-screen ad

    // ---- the ads it makes
    std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(std::string unitId) override;
    void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  RewardedInterstitialAd::LoadCallback onLoaded) override;
    void loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenAd::LoadCallback onLoaded) override;

    // ---- internals shared with the ad objects
    std::weak_ptr<SimulatedAdsSdk> weakSelf() {
        return std::static_pointer_cast<SimulatedAdsSdk>(shared_from_this());
    }
    SdkScheduler& scheduler() { return *scheduler_; }
    // Schedules work `delay` seconds after now() on the SDK thread. Any thread.
    void after(double delay, std::function<void()> work);
    bool sdkLogOn() const { return sdkLog_; }
    void sdkLog(const std::string& line) const;  // writes "SDK: " + line when --sdk-log is on
    void trackBanner(const std::shared_ptr<SimulatedBannerView>& view);
    void forgetBanner(const SimulatedBannerView& view);
    void bannerShown(SimulatedBannerView& view);                     // keeps the most recently shown last
    bool present(const std::shared_ptr<SimulatedFullScreenAd>& ad);  // false: another one is on screen
    void dismissed(const SimulatedFullScreenAd& ad);
    // The frame hook: grant the frame's time, then drain the executor. Main thread.
    void onFrame();

private:
    SimulatedAdsSdk(App& app, AdPlan plan);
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

    // The banner views as visibleBanners last copied them, so that it asks them outside mutex_ without
    // making a new list each frame; held only by that call, under its own lock.
    mutable std::mutex visibleMutex_;
    mutable std::vector<std::shared_ptr<SimulatedBannerView>> visibleViews_;
    mutable std::mutex mutex_;  // guards everything below: the SDK thread reads and writes it too
    bool initStarted_ = false;
    bool initialized_ = false;
    std::map<std::string, std::string> aliases_;   // alias -> id
    std::map<std::string, AdTier> tiers_;          // id -> tier
    std::map<std::string, std::size_t> consumed_;  // plan key -> requests answered so far
    double utcSkew_ = 0;
    // Every view not destroyed, in order of last show. A view the ads layer drops without destroying
    // stays here, and on screen, as it would on a phone.
    std::vector<std::shared_ptr<SimulatedBannerView>> banners_;
    std::shared_ptr<SimulatedFullScreenAd> presented_;

    std::vector<std::pair<int, std::function<void(AppState)>>> appStateSubscribers_;
    int nextSubscriber_ = 1;
    AppState appState_ = AppState::Foreground;
};

// Makes `sdk` the app's SDK and its simulation: what sdkFor and simulationFor return from then on.
void install(App& app, const std::shared_ptr<SimulatedAdsSdk>& sdk);

}  // namespace fh::ads_sdk
