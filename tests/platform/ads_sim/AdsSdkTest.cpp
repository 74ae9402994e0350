// The simulated SDK: initialisation, fill from the plan, event timing on the virtual clock, banners,
// full-screen ads, the app-state notification and the SDK log.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/ads_sim/SimulatedAppOpenAd.h"
#include "platform/ads_sim/SimulatedBannerView.h"
#include "platform/ads_sim/SimulatedInterstitialAd.h"
#include "platform/ads_sim/SimulatedRewardedAd.h"
#include "platform/ads_sim/SimulatedRewardedInterstitialAd.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace fh::ads_sdk {
namespace {

AdPlan planFrom(const std::string& json) {
    std::string error;
    auto plan = AdPlan::parse(json, error);
    EXPECT_TRUE(plan) << error;
    // A plan that does not parse has already failed the test through the EXPECT above; the
    // fallback only avoids dereferencing an empty result, so the rest of the test can run.
    return plan ? *plan : AdPlan::fillEverything();
}

// A headless app with an SDK; `note` records what the main thread saw, with the frame it saw it in.
struct SdkTest : ::testing::Test {
    void makeSdk(AdPlan plan, AppConfig config = {}) {
        // Each call starts over with a new app, so the virtual clock and the frame count begin at
        // 0 again.
        app = std::make_unique<App>(config);
        sdk = SimulatedAdsSdk::create(*app, std::move(plan));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame();
    }
    // A handler as the ads layer writes them: hand the work to the main thread.
    std::function<void()> noteLater(std::string what) {
        // The journal is touched by the main thread only, so it needs no lock. The text is
        // captured by value because the handler and its closure both run after noteLater() has
        // returned.
        return [this, what] { sdk->mainThread().enqueue([this, what] { note(what); }); };
    }
    void note(const std::string& what) {
        // The number is the frame in which the closure was drained, so a journal entry checks the
        // timing of an event as well as its order.
        journal.push_back(std::to_string(app->time().frameCount()) + " " + what);
    }

    // Members are destroyed in reverse order, so the fixture lets go of its SDK before the app the
    // SDK was created on.
    std::unique_ptr<App> app;
    std::shared_ptr<SimulatedAdsSdk> sdk;
    std::vector<std::string> journal;
};

TEST_F(SdkTest, InitialisationCompletesOnTheSdkThreadAfterItsLatencyWithTheAdaptersInPlanOrder) {
    // The adapters are listed against alphabetical order, so a status map that sorted by name
    // would fail the comparison below.
    makeSdk(planFrom(R"({"initLatency": 0.5, "adapters": [
        {"class": "com.other.ZAdapter", "state": "notReady", "description": "Timeout"},
        {"class": "com.google.android.gms.ads.MobileAds", "state": "ready", "description": "Ready"}]})"));
    const auto mainId = std::this_thread::get_id();
    std::thread::id completionThread;
    std::vector<std::string> adapters;
    sdk->initialize([&](const InitializationStatus& status) {
        // This is written on the SDK thread and read by the main thread without a lock. That works
        // because the frame waits for the SDK thread before it goes on.
        completionThread = std::this_thread::get_id();
        for (const auto& [name, s] : status.getAdapterStatusMap())
            adapters.push_back(name +
                               (s.initializationState == AdapterState::Ready ? " ready " : " notReady ") +
                               s.description);
        sdk->mainThread().enqueue([this] { note("initialised"); });
    });
    // Frames are 1/60 s apart: after 29 the clock stands at about 0.483 s, short of the 0.5 s
    // latency, and frame 30 reaches it.
    frames(29);
    EXPECT_FALSE(sdk->initialized());
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_TRUE(sdk->initialized());
    EXPECT_EQ(journal, (std::vector<std::string>{"30 initialised"}));
    EXPECT_NE(completionThread, mainId);
    EXPECT_EQ(adapters, (std::vector<std::string>{"com.other.ZAdapter notReady Timeout",
                                                  "com.google.android.gms.ads.MobileAds ready Ready"}));
}

TEST_F(SdkTest, EachUnitAnswersItsListInTurnThenTheDefault) {
    // A plan key may be an alias, a unit identifier, or either of them behind a format word and a
    // colon.
    makeSdk(planFrom(R"({"default": "fill", "units": {
        "ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM": ["nofill", "nofill", "fill"],
        "ca-app-pub-1/3": ["nofill"],
        "ADMOB_BANNER_AD_ID_HIGH__ECPM": ["fill", "nofill"],
        "smallAdaptiveBanner:ADMOB_BANNER_AD_ID_HIGH__ECPM": ["nofill"]}})"));
    // The aliases tie the plan's names to the identifiers that requests carry; without them the
    // entries keyed by name would match no request.
    sdk->setUnitAliases({{"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", "ca-app-pub-1/1"},
                         {"ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM", "ca-app-pub-1/2"},
                         {"ADMOB_BANNER_AD_ID_HIGH__ECPM", "ca-app-pub-1/7"}});
    struct Ask {
        const char* kind;
        const char* unit;
        Fill expected;
    };
    // The order of the rows matters, since each request uses up one answer. Unit 1/1 gives nofill,
    // nofill, fill and then the default. For 1/7 the adaptive banner first uses its own single
    // nofill; its second request gets the default fill, not the shared list's next answer, which
    // is still nofill and goes to the last smallBanner row.
    const Ask asks[] = {
        {"interstitial", "ca-app-pub-1/1", Fill::NoFill},  // by alias
        {"interstitial", "ca-app-pub-1/2", Fill::Fill},    // not in the plan
        {"interstitial", "ca-app-pub-1/1", Fill::NoFill},
        {"interstitial", "ca-app-pub-1/3", Fill::NoFill},  // by identifier
        {"interstitial", "ca-app-pub-1/1", Fill::Fill},
        {"interstitial", "ca-app-pub-1/1", Fill::Fill},  // list used up: the default
        {"interstitial", "ca-app-pub-1/3", Fill::Fill},
        // The banner formats share units; a qualified entry is the adaptive banner's own list.
        {"smallAdaptiveBanner", "ca-app-pub-1/7", Fill::NoFill},
        {"smallBanner", "ca-app-pub-1/7", Fill::Fill},
        {"smallAdaptiveBanner", "ca-app-pub-1/7", Fill::Fill},
        {"smallBanner", "ca-app-pub-1/7", Fill::NoFill},
    };
    int i = 0;
    for (const Ask& a : asks)
        EXPECT_EQ(sdk->nextFill(a.kind, a.unit), a.expected)
            << "request " << i++ << " " << a.kind << " " << a.unit;
}

TEST_F(SdkTest, ANoFillArrivesAsAFailedLoadWhoseArgumentReadsAdFailedToLoadEventArgs) {
    makeSdk(planFrom(R"({"units": {"ca-app-pub-1/1": ["nofill", "fill"]}})"));
    auto ad = SimulatedInterstitialAd::create(*sdk, "ca-app-pub-1/1");
    std::vector<std::string> seen;
    // The argument's own text is just its type name; the code and message of the failure are in
    // loadAdError.
    ad->onAdFailedToLoad += [&](const AdFailedToLoadEventArgs& a) {
        seen.push_back(a.toString() + " / " + a.loadAdError.toString());
    };
    ad->onAdLoaded += [&] { seen.push_back("loaded"); };
    ad->loadAd(AdRequest{});
    // The latency defaults to 0.2 s, which is 12 frames; the 13th is a spare one. Many tests below
    // use the same 13 frames to finish a load.
    frames(13);
    EXPECT_FALSE(ad->isLoaded());
    // The same ad object may load again after a failure, and this request takes the unit's second
    // answer.
    ad->loadAd(AdRequest{});
    frames(13);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"AdFailedToLoadEventArgs / LoadAdError(3): No fill.", "loaded"}));
}

// A load made at time t answers in the first frame whose time reaches t + latency, and the closures
// its handlers queue run in that same frame: the SDK thread is given the frame's time and waited for
// before the queue drains.
TEST_F(SdkTest, EventsComeAtVirtualTimesAndTheirClosuresRunInTheSameFrame) {
    // One complete run on a fresh app and SDK, returning the journal by value so that runs can be
    // compared.
    auto run = [this] {
        makeSdk(planFrom(R"({"latency": 0.2, "units": {"b": ["nofill"]}})"));
        journal.clear();
        auto a = SimulatedInterstitialAd::create(*sdk, "a");
        auto b = SimulatedBannerView::create(*sdk, "b", AdSize::banner(), AdPosition::Top);
        a->onAdLoaded += noteLater("a loaded");
        // noteLater() returns a handler without parameters, but this event passes an argument, so
        // a lambda takes the argument and calls the handler at once.
        b->onAdFailedToLoad += [this](const AdFailedToLoadEventArgs&) { noteLater("b failed")(); };
        a->loadAd({});  // at time 0: due at 0.2, frame 12
        frames(5);
        b->loadAd({});  // at frame 5 (5/60 s): due at 17/60, frame 17
        // This ends at frame 25, past both due times, so the two entries are in the journal before
        // the ad is shown.
        frames(20);
        a->show();  // presentation follows at once: the next frame
        frames(1);
        return journal;
    };
    const auto first = run();
    EXPECT_EQ(first, (std::vector<std::string>{"12 a loaded", "17 b failed"}));
    // The ad was a local of run() and its last outside reference is gone, yet the SDK still
    // reports it as presented.
    EXPECT_EQ(sdk->presentedAd()->formatWord, "interstitial");
    // Repeated runs have to give the same journal: an event whose frame depended on how the
    // threads happened to be scheduled could differ between them.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(run(), first);
}

TEST_F(SdkTest, HandlersRunOffTheMainThread) {
    makeSdk(AdPlan::fillEverything());
    const auto mainId = std::this_thread::get_id();
    auto banner = SimulatedBannerView::create(*sdk, "x", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    std::vector<bool> onMain;
    banner->onAdLoaded += [&] { onMain.push_back(std::this_thread::get_id() == mainId); };
    banner->loadAd({});
    frames(13);
    // The single entry checks two things: the event came exactly once, and it did not come on the
    // main thread.
    EXPECT_EQ(onMain, (std::vector<bool>{false}));
}

TEST_F(SdkTest, BannersReportWhatIsOnScreenWithResolvedSizes) {
    // Only the unit called "empty" gets no fill; the other three views take the default answer.
    makeSdk(planFrom(R"({"units": {"empty": ["nofill"]}})"));
    auto small = SimulatedBannerView::create(*sdk, "s", AdSize::banner(), AdPosition::Top);
    auto medium = SimulatedBannerView::create(*sdk, "m", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    auto adaptive = SimulatedBannerView::create(
        *sdk, "a", AdSize::anchoredAdaptive(ScreenOrientation::LandscapeLeft, AdSize::kFullWidth),
        AdPosition::Top);
    auto smart = SimulatedBannerView::create(*sdk, "empty", AdSize::smartBanner(), AdPosition::Top);
    for (auto* v : {&small, &medium, &adaptive, &smart})
        (*v)->loadAd({});
    // Hiding does not cancel the load: the medium view fills while hidden, and show() further down
    // brings it up filled without another load.
    small->hide();
    medium->hide();
    frames(13);

    // Sizes are printed as the SDK reports them, so the adaptive and smart formats appear with
    // resolved pixels, 800x54 and 800x32, and not with the request they were created from.
    auto describe = [&] {
        std::vector<std::string> out;
        for (const auto& b : sdk->visibleBanners())
            out.push_back(b.formatWord + " " + std::to_string(b.size.width) + "x" +
                          std::to_string(b.size.height) + " " + adPositionName(b.position) +
                          (b.filled ? "" : " empty"));
        return out;
    };
    // Created views are shown: the adaptive one appears once it fills, the smart one stays empty.
    EXPECT_EQ(describe(), (std::vector<std::string>{"smallAdaptiveBanner 800x54 Top",
                                                    "smallSmartBanner 800x32 Top empty"}));

    // The medium view comes back behind the smart banner in the list, and the new position applies
    // to a view already on screen.
    medium->show();
    medium->setPosition(AdPosition::BottomRight);
    adaptive->destroy();
    EXPECT_EQ(describe(), (std::vector<std::string>{"smallSmartBanner 800x32 Top empty",
                                                    "mediumBanner 300x250 BottomRight"}));
    // This lookup is stricter than the list above: a banner has to be visible and filled to be
    // found, so the smart one, though listed, gives null.
    EXPECT_EQ(sdk->visibleBanner("mediumBanner"), medium);
    EXPECT_EQ(sdk->visibleBanner("smallSmartBanner"), nullptr);  // nothing in it to tap

    // A view the ads layer lets go of without destroying stays on screen.
    std::weak_ptr<BannerView> dropped = medium;
    // The test drops its only strong reference, so the weak pointer can stay alive only because
    // the SDK holds the view itself.
    medium.reset();
    EXPECT_FALSE(dropped.expired());
    EXPECT_EQ(describe().back(), "mediumBanner 300x250 BottomRight");
}

TEST_F(SdkTest, TheUserTapsABannerAndComesBack) {
    makeSdk(AdPlan::fillEverything());
    auto view = SimulatedBannerView::create(*sdk, "m", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    view->onAdOpening += noteLater("opening");
    view->onAdClosed += noteLater("closed");
    view->onPaidEvent += [this](const AdValueEventArgs& v) {
        noteLater("paid " + v.adValue.currencyCode + " " + std::to_string(v.adValue.value))();
    };
    std::string error;
    // A refused action returns false and puts the reason in `error`.
    EXPECT_FALSE(sdk->userTaps("mediumBanner", error));  // not filled yet
    EXPECT_EQ(error, "no mediumBanner with an ad is on screen");
    view->loadAd({});
    frames(13);
    EXPECT_TRUE(sdk->userTaps("mediumBanner", error)) << error;
    // The first tap has taken the user into the ad, so a second is refused until userReturns(). In
    // the same way, a return without a tap before it is refused below.
    EXPECT_FALSE(sdk->userTaps("mediumBanner", error));
    frames(1);
    EXPECT_TRUE(sdk->userReturns("mediumBanner", error)) << error;
    EXPECT_FALSE(sdk->userReturns("mediumBanner", error));
    // Payment is reported in the same frame as the return, and the journal keeps the order in
    // which the two were made: closed, then paid.
    EXPECT_TRUE(sdk->paid("mediumBanner", error)) << error;
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"14 opening", "15 closed", "15 paid USD 1500"}));
}

TEST_F(SdkTest, AFullScreenAdShowsOnceLoadedAndLeavesWhenClosed) {
    makeSdk(AdPlan::fillEverything());
    auto ad = SimulatedInterstitialAd::create(*sdk, "i");
    ad->onAdOpening += noteLater("opening");
    ad->onAdClosed += noteLater("closed");
    ad->onAdFailedToShow +=
        [this](const AdErrorEventArgs& e) { noteLater("failed: " + e.adError.message)(); };

    ad->show();  // nothing loaded
    frames(1);
    ad->loadAd({});
    // The load is made at frame 1, so it is due at 1/60 + 0.2 s, which is exactly frame 13. No
    // spare frame is needed.
    frames(12);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    // The ad stops counting as loaded as soon as show() is called, before the opening event
    // arrives.
    EXPECT_FALSE(ad->isLoaded());
    frames(1);
    ASSERT_TRUE(sdk->presentedAd());
    EXPECT_EQ(sdk->presentedAd()->formatWord, "interstitial");

    auto other = SimulatedInterstitialAd::create(*sdk, "j");
    other->onAdFailedToShow +=
        [this](const AdErrorEventArgs& e) { noteLater("other failed: " + e.adError.message)(); };
    other->loadAd({});
    frames(12);
    // This ad is loaded, but the first one is still on screen. The show fails through the event at
    // frame 27 and leaves the first ad in place.
    other->show();
    frames(1);

    std::string error;
    EXPECT_TRUE(sdk->userCloses(error));
    // The screen is free at once, while the closed event waits for the next frame, 28. A second
    // close in between is refused.
    EXPECT_FALSE(sdk->presentedAd());
    EXPECT_FALSE(sdk->userCloses(error));
    EXPECT_EQ(error, "no full-screen ad is on screen");
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 failed: The ad is not ready to be shown.", "14 opening",
                                                 "27 other failed: Another full-screen ad is on screen.",
                                                 "28 closed"}));
}

TEST_F(SdkTest, ARewardIsEarnedOncePerShowingAndOnlyFromARewardedFormat) {
    makeSdk(planFrom(R"({"reward": {"type": "coins", "amount": 10}})"));
    auto rewarded = SimulatedRewardedAd::create(*sdk, "r");
    rewarded->onUserEarnedReward += [this](const Reward& r) { noteLater("earned " + r.type)(); };
    rewarded->onAdClosed += noteLater("closed");
    rewarded->loadAd({});
    frames(13);
    rewarded->show();
    frames(1);
    std::string error;
    EXPECT_TRUE(sdk->userEarnsReward(error)) << error;
    // The reward is given once per showing, and the refusal names the reason. Only one "earned"
    // entry reaches the journal.
    EXPECT_FALSE(sdk->userEarnsReward(error));
    EXPECT_EQ(error, "the reward of the ad on screen was earned already");
    EXPECT_TRUE(sdk->userCloses(error));
    // Reward and close were both made after frame 14, so both arrive in frame 15, the reward
    // first.
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"15 earned coins", "15 closed"}));

    auto inter = SimulatedInterstitialAd::create(*sdk, "i");
    inter->loadAd({});
    frames(13);
    inter->show();
    // No frame runs between show() and this refusal: the ad already counts as on screen when
    // show() returns, even though its events are still to come.
    EXPECT_FALSE(sdk->userEarnsReward(error));
    EXPECT_EQ(error, "the interstitial on screen carries no reward");
}

// As a player meets it in the window: the video plays its count-down, the reward is earned as it
// ends, and only then may the ad be closed. An interstitial shown alongside has no count-down.
TEST_F(SdkTest, ARewardedAdCountsDownThenPaysAndOnlyThenOffersItsClose) {
    makeSdk(planFrom(R"({"rewardCountdown": 5})"));
    auto rewarded = SimulatedRewardedAd::create(*sdk, "r");
    rewarded->onUserEarnedReward += [this](const Reward&) { noteLater("earned")(); };
    rewarded->onAdClosed += noteLater("closed");
    rewarded->loadAd({});
    frames(13);
    rewarded->show();
    frames(1);
    ASSERT_TRUE(sdk->presentedAd());
    // The frame after show() may already have taken 1/60 s, about 0.017, off the count-down; the
    // tolerance of 0.02 allows for it.
    EXPECT_NEAR(sdk->presentedAd()->countdownLeft, 5.0, 0.02);
    std::string error;
    EXPECT_FALSE(sdk->userCloses(error));
    // Searching backwards from position 0 tests for a prefix. The seconds left follow it and are
    // not compared.
    EXPECT_EQ(error.rfind("the rewarded ad offers no close yet: its count-down has ", 0), 0u) << error;
    // The ad was shown after frame 13 and 5 s are 300 frames, so the reward is due in frame 313.
    // These 297 frames stop at 311, two short of it, and the next three end at 314.
    frames(60 * 5 - 3);
    EXPECT_TRUE(journal.empty()) << "nothing is earned before the end";
    frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"313 earned"}));
    EXPECT_EQ(sdk->presentedAd()->countdownLeft, 0);
    // The end of the count-down used up the one reward of this showing, so the user's action is
    // refused just as a second one would be.
    EXPECT_FALSE(sdk->userEarnsReward(error)) << "the count-down's end earned it";
    EXPECT_TRUE(sdk->userCloses(error)) << error;
    frames(1);
    EXPECT_EQ(journal.back(), "315 closed");

    auto inter = SimulatedInterstitialAd::create(*sdk, "i");
    inter->loadAd({});
    frames(13);
    inter->show();
    frames(1);
    // The plan's 5 s apply to the rewarded format only, so an interstitial may be closed straight
    // away.
    EXPECT_EQ(sdk->presentedAd()->countdownLeft, 0);
    EXPECT_TRUE(sdk->userCloses(error)) << error;
}

TEST_F(SdkTest, TheRewardedInterstitialIsDeliveredToItsCompletionAndRewardsThroughTheShowCallback) {
    // The unit has one nofill and then falls back to the default, so the first load fails and the
    // second succeeds.
    makeSdk(planFrom(R"({"units": {"ri": ["nofill"]}})"));
    std::shared_ptr<RewardedInterstitialAd> held;
    // There is no ad object before the load answers. The completion gets either an error or the
    // ad, and handlers can be attached only to the ad it delivers.
    auto completion = [this, &held](std::shared_ptr<RewardedInterstitialAd> ad,
                                    std::optional<LoadAdError> err) {
        if (err) {
            noteLater("load failed: " + err->toString())();
            return;
        }
        held = ad;  // as the ads layer would do on the main thread
        noteLater("loaded")();
    };
    SimulatedRewardedInterstitialAd::load(*sdk, "ri", {}, completion);
    frames(13);
    EXPECT_FALSE(held);
    // Made at frame 13, this load is due 12 frames later, which is the 25 in the journal.
    SimulatedRewardedInterstitialAd::load(*sdk, "ri", {}, completion);
    frames(13);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->isLoaded());
    held->onAdDidPresentFullScreenContent += noteLater("presented");
    held->onAdDidDismissFullScreenContent += noteLater("dismissed");
    held->onPaidEvent += [this](const AdValueEventArgs&) { noteLater("paid")(); };
    // The reward of this format comes through the callback given to show(), not through an event
    // on the ad. The plan sets no reward, so its type is the default, "Reward".
    held->show([this](const Reward& r) { noteLater("reward " + r.type)(); });
    frames(1);
    std::string error;
    EXPECT_EQ(sdk->presentedAd()->formatWord, "rewardedInterstitial");
    EXPECT_TRUE(sdk->paid("", error));
    EXPECT_TRUE(sdk->userEarnsReward(error));
    EXPECT_TRUE(sdk->userCloses(error));
    frames(1);
    // The three actions made after frame 27 all arrive in frame 28, in the order in which they
    // were made.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"12 load failed: LoadAdError(3): No fill.", "25 loaded",
                                        "27 presented", "28 paid", "28 reward Reward", "28 dismissed"}));
}

TEST_F(SdkTest, UnitsListedToFailShowReportAFailedPresentationAndStayLoaded) {
    // Entries follow the same key forms as units: the first applies to the unit in general, the
    // second only when it is asked for as an app-open ad.
    makeSdk(planFrom(R"({"showFails": ["ADMOB_REWARDED_AD_ID_Low_ECPM", "appOpen:AD_UNIT_ID"]})"));
    sdk->setUnitAliases({{"ADMOB_REWARDED_AD_ID_Low_ECPM", "low"}, {"AD_UNIT_ID", "open"}});
    auto low = SimulatedRewardedAd::create(*sdk, "low");
    low->onAdFailedToShow += [this](const AdErrorEventArgs& e) { noteLater("low: " + e.toString())(); };
    low->loadAd({});
    std::shared_ptr<AppOpenAd> open;
    SimulatedAppOpenAd::load(*sdk, "open", ScreenOrientation::LandscapeLeft, {},
                             [&](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError>) { open = ad; });
    frames(13);
    ASSERT_TRUE(open);
    // The handler can be attached only now, because the ad object first exists when the load
    // completes.
    open->onAdFailedToPresentFullScreenContent +=
        [this](const AdErrorEventArgs& e) { noteLater("open: " + e.adError.message)(); };
    low->show();
    // The message expected for this ad is its own failure, not "Another full-screen ad is on
    // screen": the first failed show did not occupy the screen.
    open->show();
    frames(1);
    EXPECT_FALSE(sdk->presentedAd());
    // A failed presentation keeps the ad, unlike a successful show(), after which isLoaded() is
    // false.
    EXPECT_TRUE(low->isLoaded());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"14 low: AdErrorEventArgs", "14 open: The ad failed to show."}));
}

TEST_F(SdkTest, TheUtcClockFollowsTheVirtualClockAndCanSkipAhead) {
    makeSdk(AdPlan::fillEverything());
    const auto start = sdk->utcNow();
    EXPECT_EQ(start,
              std::chrono::system_clock::time_point(std::chrono::sys_days{std::chrono::year{2025} / 1 / 1}));
    // 60 frames are one second of virtual time.
    frames(60);
    EXPECT_NEAR(std::chrono::duration<double>(sdk->utcNow() - start).count(), 1.0, 1e-6);
    // The skip takes effect without a frame and adds to the time already run: 14400 s + 1 s =
    // 14401 s after the start.
    sdk->skipForward(4 * 3600);
    EXPECT_NEAR(std::chrono::duration<double>(sdk->utcNow() - start).count(), 4 * 3600 + 1.0, 1e-6);
    // On the SDK thread the clock reads the time the event was due.
    double seenAt = -1;
    std::shared_ptr<AppOpenAd> held;
    SimulatedAppOpenAd::load(*sdk, "open", ScreenOrientation::LandscapeLeft, {},
                             [&](std::shared_ptr<AppOpenAd>, auto) {
                                 seenAt = std::chrono::duration<double>(sdk->utcNow() - start).count();
                             });
    frames(30);
    // The load was made at 1.0 s with 0.2 s latency, so the handler reads 14401.2 s, although the
    // 30 frames run on to 1.5 s.
    EXPECT_NEAR(seenAt, 4 * 3600 + 1.0 + 0.2, 1e-6);
}

TEST_F(SdkTest, AppStateSubscribersHearEveryChangeOnTheMainThreadInOrder) {
    makeSdk(AdPlan::fillEverything());
    const auto mainId = std::this_thread::get_id();
    std::vector<std::string> heard;
    // No frame runs in this test: setAppState() calls its subscribers before it returns, on the
    // thread that called it.
    sdk->subscribeAppState([&](AppState s) {
        heard.push_back(std::string("first ") + appStateName(s) +
                        (std::this_thread::get_id() == mainId ? "" : " off main"));
    });
    int second = sdk->subscribeAppState(
        [&](AppState s) { heard.push_back(std::string("second ") + appStateName(s)); });
    sdk->setAppState(AppState::Background);
    // Only the subscriber with this number is removed; the first one still hears the next change.
    sdk->unsubscribeAppState(second);
    sdk->setAppState(AppState::Foreground);
    EXPECT_EQ(heard, (std::vector<std::string>{"first Background", "second Background", "first Foreground"}));
    EXPECT_EQ(sdk->appState(), AppState::Foreground);
}

TEST_F(SdkTest, TheSdkLogWritesOneLinePerOperation) {
    makeSdk(planFrom(R"({"units": {"ca-app-pub-1/8": ["nofill"]}})"), AppConfig{.sdkLog = true});
    sdk->setUnitAliases({{"ADMOB_BANNER_AD_ID_MEDIUM__ECPM", "ca-app-pub-1/8"}});
    LogCapture log;
    sdk->initialize({});
    // The view is destroyed before any frame runs, so its nofill, due at frame 12, never arrives
    // and the expected log has no result line for it.
    auto view = SimulatedBannerView::create(*sdk, "ca-app-pub-1/8", AdSize::smartBanner(), AdPosition::Top);
    view->loadAd({});
    view->hide();
    view->show();
    view->setPosition(AdPosition::Bottom);
    view->destroy();
    // This unit has no alias, so its log lines carry the bare identifier without a name in
    // brackets.
    auto ad = SimulatedInterstitialAd::create(*sdk, "ca-app-pub-1/1");
    ad->loadAd({});
    frames(13);
    ad->show();
    frames(1);
    // The text shared by the banner lines: identifier, alias and resolved size. The position is
    // not part of it because the hide and destroy lines leave it out.
    const std::string b = "banner ca-app-pub-1/8 [ADMOB_BANNER_AD_ID_MEDIUM__ECPM] (smart 800x32)";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "SDK: initialize",
                               "SDK: create " + b + " at Top",
                               "SDK: load " + b + " at Top",
                               "SDK: hide " + b,
                               "SDK: show " + b + " at Top",
                               "SDK: position " + b + " at Bottom",
                               "SDK: destroy " + b,
                               "SDK: create interstitial ca-app-pub-1/1",
                               "SDK: load interstitial ca-app-pub-1/1",
                               "SDK: fill interstitial ca-app-pub-1/1",
                               "SDK: show interstitial ca-app-pub-1/1",
                               "SDK: present interstitial ca-app-pub-1/1",
                           }));
}

TEST_F(SdkTest, WithoutTheSdkLogOptionTheSdkWritesNothing) {
    makeSdk(AdPlan::fillEverything());
    LogCapture log;
    auto view = SimulatedBannerView::create(*sdk, "x", AdSize::banner(), AdPosition::Top);
    // The same kind of load writes lines when the option is set, so an empty log here comes from
    // the option and not from a lack of operations.
    view->loadAd({});
    frames(13);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdkTest, TheSdkMayEndBeforeItsAppAndPendingWorkIsDropped) {
    makeSdk(AdPlan::fillEverything());
    auto ad = SimulatedInterstitialAd::create(*sdk, "i");
    bool loaded = false;
    ad->onAdLoaded += [&] { loaded = true; };
    ad->loadAd({});
    // This was the last reference: the ad does not keep its SDK alive, and neither does the app.
    sdk.reset();
    // 30 frames go well past frame 12, where the load would have been answered.
    frames(30);  // the frame hook finds no SDK
    EXPECT_FALSE(loaded);
    ad->loadAd({});  // the SDK is gone: nothing happens
    ad->show();
}

// The ads layer's SDK and the simulation's controls are the one object the program installed; an
// app that installed none has no simulation to hand out.
TEST(SdkFor, ReturnsTheInstalledSdkWhoseSimulationIsTheSameObject) {
    auto app = test::makeApp();
    // Asking before anything is installed gives null, so callers have to check the result.
    EXPECT_EQ(simulationFor(*app), nullptr);
    auto installed = SimulatedAdsSdk::create(*app, AdPlan::fillEverything());
    install(*app, installed);
    // The casts matter: the two interfaces are different bases of one object and their addresses
    // may differ, so each pointer is converted to the type it is compared with.
    EXPECT_EQ(&sdkFor(*app), static_cast<AdsSdk*>(installed.get()));
    EXPECT_EQ(&sdkFor(*app), &sdkFor(*app));
    EXPECT_EQ(simulationFor(*app), static_cast<SdkSimulation*>(installed.get()));
}

}  // namespace
}  // namespace fh::ads_sdk
