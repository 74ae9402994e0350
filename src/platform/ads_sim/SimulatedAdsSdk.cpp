// The simulated mobile ads SDK.
#include "platform/ads_sim/SimulatedAdsSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ads_sim/SimulatedAppOpenAd.h"
#include "platform/ads_sim/SimulatedBannerView.h"
#include "platform/ads_sim/SimulatedInterstitialAd.h"
#include "platform/ads_sim/SimulatedRewardedAd.h"
#include "platform/ads_sim/SimulatedRewardedInterstitialAd.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"

namespace fh::ads_sdk {

namespace {
// Headless runs start their UTC clock here, so that ad ages are the same on every run.
constexpr std::chrono::sys_days kHeadlessEpoch{std::chrono::year{2025} / 1 / 1};
}  // namespace

// Construction and start are two steps because start() takes a weak pointer to the SDK, and that
// exists only once a shared_ptr owns the object.
std::shared_ptr<SimulatedAdsSdk> SimulatedAdsSdk::create(App& app, AdPlan plan) {
    std::shared_ptr<SimulatedAdsSdk> sdk(new SimulatedAdsSdk(app, std::move(plan)));
    sdk->start();
    return sdk;
}

// Picks the plan: a file named in the config is loaded even if it doesn't exist, so a wrong name
// shows up as a logged error, while a missing default adplan.json is passed over in silence. In
// both cases the SDK runs with the built-in plan. The error_code form of exists() keeps a file
// system error from throwing; it just counts as no file.
std::shared_ptr<SimulatedAdsSdk> SimulatedAdsSdk::create(App& app) {
    const bool given = !app.config().adPlanFile.empty();
    const std::filesystem::path file = app.config().contentFile(app.config().adPlanFile, "adplan.json");
    AdPlan plan = AdPlan::fillEverything();
    std::error_code ec;
    if (given || std::filesystem::exists(file, ec)) {
        std::string error;
        if (auto loaded = AdPlan::load(file, error))
            plan = std::move(*loaded);
        else
            Log::error("Ad plan " + error + "; using the built-in plan (every request fills)");
    }
    return create(app, std::move(plan));
}

// The constructing thread is recorded as the main thread, and now() picks its clock by that, so
// the SDK has to be created on the thread that runs the frames.
SimulatedAdsSdk::SimulatedAdsSdk(App& app, AdPlan plan)
    : app_(app),
      plan_(std::move(plan)),
      headless_(app.headless()),
      sdkLog_(app.config().sdkLog),
      mainThreadId_(std::this_thread::get_id()) {
    if (app.config().portrait) std::swap(screenWidth_, screenHeight_);
}

// The scheduler gets a virtual clock exactly when the app is headless. The frame hook and the
// focus listener hold weak pointers, so neither keeps the SDK alive, and once it is gone they do
// nothing.
void SimulatedAdsSdk::start() {
    scheduler_ = std::make_unique<SdkScheduler>(headless_);
    std::weak_ptr<SimulatedAdsSdk> weak = weakSelf();
    hookId_ = app_.addStageHook(FrameStage::AdsDispatch, [weak] {
        if (auto sdk = weak.lock()) sdk->onFrame();
    });
    // The desktop's stand-in for the phone's pause and resume: the window's focus (or a script's).
    app_.input().addFocusListener([weak](bool focused) {
        if (auto sdk = weak.lock()) sdk->setAppState(focused ? AppState::Foreground : AppState::Background);
    });
}

SimulatedAdsSdk::~SimulatedAdsSdk() {
    // The thread goes first: the work it runs points at this SDK.
    scheduler_.reset();
}

// The order matters: advanceTo first runs the work due by this frame's time, then drain() runs
// what that work queued, so an event due in this frame is handled in this frame. Swapped, each
// such event would arrive one frame late.
void SimulatedAdsSdk::onFrame() {
    // On the wall clock the threaded scheduler returns at once; a scheduler without a thread (the
    // browser's) runs the work due by now here.
    scheduler_->advanceTo(app_.time().realtimeSinceStartup());
    executor_.drain();
}

// ---------------------------------------------------------------- clocks and scheduling

double SimulatedAdsSdk::now() const {
    // A headless run has no single clock. The main thread reads the frame time. The SDK thread
    // reads the due time of the work it is in: work due at 1.25 s that runs in a frame granted up
    // to 1.3 s sees 1.25, so a follow-up 0.5 s later falls due at 1.75 whatever the frame rate.
    // Elsewhere currentWorkTime gives -1 and the granted time is used.
    if (!headless_) return scheduler_->realNow();
    if (std::this_thread::get_id() == mainThreadId_) return app_.time().realtimeSinceStartup();
    double t = scheduler_->currentWorkTime();
    return t >= 0 ? t : scheduler_->grantedTime();
}

// The skew is copied under the lock, which is released before now() goes on to take the
// scheduler's own lock. Headless, the result is the fixed epoch plus SDK time plus skew: 10 s into
// a run with 3600 s skipped it is 01:00:10 on 1 January 2025. In a window, the system clock
// already moves, so only the skew is added.
std::chrono::system_clock::time_point SimulatedAdsSdk::utcNow() const {
    double skew;
    {
        std::lock_guard lock(mutex_);
        skew = utcSkew_;
    }
    auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(skew + (headless_ ? now() : 0.0)));
    if (!headless_) return std::chrono::system_clock::now() + offset;
    return std::chrono::system_clock::time_point(kHeadlessEpoch) + offset;
}

// Skips add up, and zero or negative values are ignored, so the skew never shrinks. now() doesn't
// include it, so scheduled work falls due no sooner.
void SimulatedAdsSdk::skipForward(double seconds) {
    std::lock_guard lock(mutex_);
    if (seconds > 0) utcSkew_ += seconds;
}

// A negative delay counts as zero. The delay runs from now(), which inside headless SDK work is
// that work's due time, not the frame's.
void SimulatedAdsSdk::after(double delay, std::function<void()> work) {
    scheduler_->schedule(now() + std::max(0.0, delay), std::move(work));
}

// initialize calls this while holding mutex_, so it must stay free of anything that takes that
// lock.
void SimulatedAdsSdk::sdkLog(const std::string& line) const {
    if (sdkLog_) Log::info("SDK: " + line);
}

// ---------------------------------------------------------------- initialisation

void SimulatedAdsSdk::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    std::vector<InitializationStatus::Entry> adapters;
    for (const auto& a : plan_.adapters)
        adapters.push_back({a.className, AdapterStatus{a.state, a.description, 0}});
    double due;
    {
        std::lock_guard lock(mutex_);
        // Only the first call fixes when initialisation ends; later calls share that time but each
        // gets its own callback. With the end at 2 s, a second call at 1 s is answered at 2 s, and
        // one at 5 s is answered at 5 s, since the due time is never earlier than now.
        if (!initStarted_) {
            initStarted_ = true;
            initDue_ = now() + plan_.initLatency;
            sdkLog("initialize");
        }
        due = std::max(initDue_, now());
    }
    SimulatedAdsSdk* self = this;
    scheduler_->schedule(due,
                         [self, onComplete = std::move(onComplete), status = InitializationStatus(adapters)] {
                             {
                                 // The flag is set before the callback, so initialized() is
                                 // already true inside it. The inner scope frees mutex_ first,
                                 // because initialized() and other methods the callback may call
                                 // take it too.
                                 std::lock_guard lock(self->mutex_);
                                 self->initialized_ = true;
                             }
                             if (onComplete) onComplete(status);
                         });
}

bool SimulatedAdsSdk::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// ---------------------------------------------------------------- units and the plan

void SimulatedAdsSdk::setUnitAliases(std::map<std::string, std::string> aliases) {
    std::lock_guard lock(mutex_);
    aliases_ = std::move(aliases);
}

std::string SimulatedAdsSdk::labelFor(const std::string& unitId) const {
    std::string label;
    labelInto(unitId, label);
    return label;
}

// The map runs from alias to id, so finding an alias means a search; if several aliases name one
// unit, the first in key order wins. Writing into the caller's string lets it reuse its storage.
// This takes mutex_, so callers must not hold it.
void SimulatedAdsSdk::labelInto(const std::string& unitId, std::string& label) const {
    std::lock_guard lock(mutex_);
    for (const auto& [alias, id] : aliases_)
        if (id == unitId) {
            label = alias;
            return;
        }
    label = unitId;
}

void SimulatedAdsSdk::setUnitTiers(std::map<std::string, AdTier> tiers) {
    std::lock_guard lock(mutex_);
    tiers_ = std::move(tiers);
}

AdTier SimulatedAdsSdk::tierFor(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    auto it = tiers_.find(unitId);
    return it == tiers_.end() ? AdTier::None : it->second;
}

// The names a request may be listed under in the plan, most specific first.
static std::vector<std::string> namesFor(const std::map<std::string, std::string>& aliases,
                                         const std::string& kindWord, const std::string& unitId) {
    // For kind "k", unit "u1" and alias "top" the result is "k:u1", "k:top", "u1", "top": names
    // with the kind come before plain ones, and the id before its aliases. The caller holds
    // mutex_, which guards the aliases.
    std::vector<std::string> plain{unitId};
    for (const auto& [alias, id] : aliases)
        if (id == unitId) plain.push_back(alias);
    std::vector<std::string> out;
    for (const auto& n : plain)
        out.push_back(kindWord + ":" + n);
    out.insert(out.end(), plain.begin(), plain.end());
    return out;
}

// The first name found wins outright; entries under later names are not merged in. The matching
// name goes back in `key` because nextFill counts by it. Call with mutex_ held; the pointer
// returned leads into plan_.
const std::vector<Fill>* SimulatedAdsSdk::planEntry(const std::string& kindWord, const std::string& unitId,
                                                    std::string& key) const {
    for (const auto& name : namesFor(aliases_, kindWord, unitId)) {
        auto it = plan_.units.find(name);
        if (it != plan_.units.end()) {
            key = name;
            return &it->second;
        }
    }
    return nullptr;
}

// Reading an outcome and moving past it happen under one lock, so two threads can't get the same
// one. The count belongs to the plan's name: two kinds of ad on a unit listed only by its plain id
// draw from one sequence. With two outcomes listed, the third request and those after it get the
// default fill, and the count stays at 2.
Fill SimulatedAdsSdk::nextFill(const std::string& kindWord, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    std::string key;
    const std::vector<Fill>* seq = planEntry(kindWord, unitId, key);
    if (!seq) return plan_.defaultFill;
    std::size_t& n = consumed_[key];
    return n < seq->size() ? (*seq)[n++] : plan_.defaultFill;
}

// A match under any of the names is enough, and nothing is used up, so the answer is the same for
// each show.
bool SimulatedAdsSdk::showFails(const std::string& kindWord, const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    for (const auto& name : namesFor(aliases_, kindWord, unitId))
        if (std::find(plan_.showFails.begin(), plan_.showFails.end(), name) != plan_.showFails.end())
            return true;
    return false;
}

// Only the first matching name's faults apply. They are returned as a copy, so the caller needs no
// lock to read them.
std::vector<AdFault> SimulatedAdsSdk::faults(const std::string& kindWord, const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    for (const auto& name : namesFor(aliases_, kindWord, unitId))
        if (auto it = plan_.faults.find(name); it != plan_.faults.end()) return it->second;
    return {};
}

// A value in the plan wins, even 0. Without one, headless runs pay at once and a window counts
// down 5 s.
double SimulatedAdsSdk::rewardCountdown() const {
    return plan_.rewardCountdown.value_or(headless_ ? 0.0 : 5.0);
}

// ---------------------------------------------------------------- app state

int SimulatedAdsSdk::subscribeAppState(std::function<void(AppState)> handler) {
    // The id is stored before the counter moves on, so the id returned is the one
    // unsubscribeAppState looks for. No lock guards this list, so subscribing, leaving and
    // setAppState belong on one thread.
    appStateSubscribers_.emplace_back(nextSubscriber_, std::move(handler));
    return nextSubscriber_++;
}

void SimulatedAdsSdk::unsubscribeAppState(int id) {
    std::erase_if(appStateSubscribers_, [id](const auto& s) { return s.first == id; });
}

void SimulatedAdsSdk::setAppState(AppState state) {
    appState_ = state;
    sdkLog(std::string("app ") + appStateName(state));
    // Going through a copy keeps the loop valid when a handler changes the list. It also means
    // that a subscriber removed during the round is still called in it, and one added waits for
    // the next change.
    auto subscribers = appStateSubscribers_;  // a subscriber may subscribe or leave
    for (auto& [id, fn] : subscribers)
        if (fn) fn(state);
}

// ---------------------------------------------------------------- the screen

AdSize SimulatedAdsSdk::resolve(const AdSize& size) const {
    AdSize out = size;
    const int shortSide = std::min(screenWidth_, screenHeight_);
    switch (size.kind) {
        case AdSize::Kind::SmartBanner:
            out.width = screenWidth_;
            // The height follows the screen's height: 360 dp gives 32, 640 gives 50 and 800 gives
            // 90.
            out.height = screenHeight_ <= 400 ? 32 : screenHeight_ <= 720 ? 50 : 90;
            break;
        case AdSize::Kind::AnchoredAdaptive: {
            out.width = size.width == AdSize::kFullWidth ? screenWidth_ : size.width;
            const bool landscape = size.orientation == ScreenOrientation::LandscapeLeft ||
                                   size.orientation == ScreenOrientation::LandscapeRight;
            // The height is 15% of the basis, held between 50 and 90. A landscape request uses the
            // short side, so 360 gives 54; otherwise the banner's own width counts, so 320 gives
            // 48, raised to 50, and 800 gives 120, cut to 90.
            const int basis = landscape ? shortSide : out.width;
            out.height = std::clamp(static_cast<int>(std::lround(basis * 0.15)), 50, 90);
            break;
        }
        default:
            if (out.width == AdSize::kFullWidth) out.width = screenWidth_;
            break;
    }
    return out;
}

// The list owns its views, so a tracked banner lives at least until forgetBanner. Its order
// carries meaning: the most recently added or shown view is last.
void SimulatedAdsSdk::trackBanner(const std::shared_ptr<SimulatedBannerView>& view) {
    std::lock_guard lock(mutex_);
    banners_.push_back(view);
}

void SimulatedAdsSdk::forgetBanner(const SimulatedBannerView& view) {
    std::lock_guard lock(mutex_);
    std::erase_if(banners_, [&](const auto& v) { return v.get() == &view; });
}

// Moves the view to the end, where the backward searches look first. The pointer is copied before
// the erase so that the view keeps an owner in between; a view that isn't tracked is ignored.
void SimulatedAdsSdk::bannerShown(SimulatedBannerView& view) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(banners_.begin(), banners_.end(), [&](const auto& v) { return v.get() == &view; });
    if (it == banners_.end()) return;
    auto keep = *it;
    banners_.erase(it);
    banners_.push_back(std::move(keep));
}

void SimulatedAdsSdk::visibleBanners(std::vector<BannerInfo>& out) const {
    // visibleMutex_ guards the scratch list visibleViews_ for the whole call, while mutex_ is held
    // just for the copy, since labelInto and tierFor below take it themselves. Code that needs
    // both locks has to take them in this order.
    std::lock_guard screen(visibleMutex_);
    {
        std::lock_guard lock(mutex_);
        visibleViews_.assign(banners_.begin(), banners_.end());
    }
    std::size_t n = 0;
    for (const auto& v : visibleViews_) {
        if (!v->visible()) continue;
        // Existing entries are overwritten before new ones are added, and resize cuts off the
        // rest: with three old entries and one visible banner, the first is refilled and the other
        // two go.
        if (n == out.size()) out.emplace_back();
        BannerInfo& b = out[n++];
        b.unitId = v->unitId();
        labelInto(b.unitId, b.label);
        b.tier = tierFor(b.unitId);
        b.size = v->size();
        b.formatWord = b.size.formatWord();
        b.position = v->position();
        b.filled = v->filled();
    }
    out.resize(n);
    visibleViews_.clear();  // the views may go as soon as their owners let them
}

std::shared_ptr<SimulatedBannerView> SimulatedAdsSdk::visibleBanner(const std::string& formatWord) const {
    std::lock_guard lock(mutex_);
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if ((*it)->visible() && (*it)->filled() && formatWord == (*it)->size().formatWord()) return *it;
    return nullptr;
}

// Unlike visibleBanner, this doesn't ask whether the view is visible or filled, so a banner hidden
// while its content is open can still be returned from.
std::shared_ptr<SimulatedBannerView> SimulatedAdsSdk::openedBanner(const std::string& formatWord) const {
    std::lock_guard lock(mutex_);
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if ((*it)->opened() && formatWord == (*it)->size().formatWord()) return *it;
    return nullptr;
}

// One full-screen ad holds the screen at a time: another ad is refused until dismissed() clears
// the slot, while the ad already there may present again.
bool SimulatedAdsSdk::present(const std::shared_ptr<SimulatedFullScreenAd>& ad) {
    std::lock_guard lock(mutex_);
    if (presented_ && presented_ != ad) return false;
    presented_ = ad;
    return true;
}

// The slot is cleared only for the ad that holds it, so a late call from an earlier ad can't take
// a newer one off the screen.
void SimulatedAdsSdk::dismissed(const SimulatedFullScreenAd& ad) {
    std::lock_guard lock(mutex_);
    if (presented_.get() == &ad) presented_.reset();
}

std::shared_ptr<SimulatedFullScreenAd> SimulatedAdsSdk::presentedFullScreenAd() const {
    std::lock_guard lock(mutex_);
    return presented_;
}

std::optional<FullScreenInfo> SimulatedAdsSdk::presentedAd() const {
    auto ad = presentedFullScreenAd();
    if (!ad) return std::nullopt;
    return FullScreenInfo{ad->unitId(), labelFor(ad->unitId()), tierFor(ad->unitId()), ad->formatWord(),
                          ad->countdownLeft()};
}

// ---------------------------------------------------------------- the user

bool SimulatedAdsSdk::userCloses(std::string& error) {
    auto ad = presentedFullScreenAd();
    if (!ad) {
        error = "no full-screen ad is on screen";
        return false;
    }
    // Anything above zero refuses the close, so with 0.04 s left the message reads "0.0 s left".
    if (double left = ad->countdownLeft(); left > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", left);
        error = std::string("the ") + ad->formatWord() + " ad offers no close yet: its count-down has " +
                text + " s left";
        return false;
    }
    ad->userClose();
    return true;
}

bool SimulatedAdsSdk::userEarnsReward(std::string& error) {
    auto ad = presentedFullScreenAd();
    if (!ad) {
        error = "no full-screen ad is on screen";
        return false;
    }
    if (ad->format() != SimulatedFullScreenAd::Format::Rewarded &&
        ad->format() != SimulatedFullScreenAd::Format::RewardedInterstitial) {
        error = std::string("the ") + ad->formatWord() + " on screen carries no reward";
        return false;
    }
    // The format was checked above, so a false here is reported as a reward already earned.
    if (!ad->earnReward()) {
        error = "the reward of the ad on screen was earned already";
        return false;
    }
    return true;
}

bool SimulatedAdsSdk::userTaps(const std::string& formatWord, std::string& error) {
    auto view = visibleBanner(formatWord);
    if (!view) {
        error = "no " + formatWord + " with an ad is on screen";
        return false;
    }
    if (view->opened()) {
        error = "the " + formatWord + "'s content is open already";
        return false;
    }
    view->userTap();
    return true;
}

bool SimulatedAdsSdk::userReturns(const std::string& formatWord, std::string& error) {
    // Looks among opened banners rather than visible ones, so the return works on the view that
    // was tapped even if a newer banner of that format is showing.
    auto view = openedBanner(formatWord);
    if (!view) {
        error = "no " + formatWord + "'s content is open";
        return false;
    }
    view->userReturn();
    return true;
}

bool SimulatedAdsSdk::paid(const std::string& formatWord, std::string& error) {
    // An empty word means the full-screen ad; any other names a banner format, and the most
    // recently shown filled one reports.
    if (formatWord.empty()) {
        auto ad = presentedFullScreenAd();
        if (!ad) {
            error = "no full-screen ad is on screen";
            return false;
        }
        ad->reportPaid();
        return true;
    }
    auto view = visibleBanner(formatWord);
    if (!view) {
        error = "no " + formatWord + " with an ad is on screen";
        return false;
    }
    view->reportPaid();
    return true;
}

std::shared_ptr<BannerView> SimulatedAdsSdk::createBanner(std::string unitId, AdSize size,
                                                          AdPosition position) {
    return SimulatedBannerView::create(*this, std::move(unitId), size, position);
}

std::shared_ptr<InterstitialAd> SimulatedAdsSdk::createInterstitial(std::string unitId) {
    return SimulatedInterstitialAd::create(*this, std::move(unitId));
}

std::shared_ptr<RewardedAd> SimulatedAdsSdk::createRewarded(std::string unitId) {
    return SimulatedRewardedAd::create(*this, std::move(unitId));
}

// Returns no ad, unlike the create calls above; the outcome goes to onLoaded.
void SimulatedAdsSdk::loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                               RewardedInterstitialAd::LoadCallback onLoaded) {
    SimulatedRewardedInterstitialAd::load(*this, unitId, request, std::move(onLoaded));
}

void SimulatedAdsSdk::loadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                                  const AdRequest& request, AppOpenAd::LoadCallback onLoaded) {
    SimulatedAppOpenAd::load(*this, unitId, orientation, request, std::move(onLoaded));
}

// Registers one SDK under its own type and under SdkSimulation, which simulationFor looks up. The
// conversion to shared_ptr<AdsSdk> in the last call selects the general install; without it, the
// call would match this overload and recurse without end.
void install(App& app, const std::shared_ptr<SimulatedAdsSdk>& sdk) {
    app.setService<SimulatedAdsSdk>(sdk);
    app.setService<SdkSimulation>(std::shared_ptr<SdkSimulation>(sdk));
    install(app, std::shared_ptr<AdsSdk>(sdk));
}

SdkSimulation* simulationFor(App& app) {
    return app.findService<SdkSimulation>();
}

}  // namespace fh::ads_sdk
