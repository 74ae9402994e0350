// The ad manager on the simulated SDK, driven frame by frame: the start-up decisions, the hand-off of
// SDK events to the main thread, tier gating of late events, and the rewarded and video rules that the
// headless scripts do not reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <thread>

#include "ads/AdmobAdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenCalling.h"
#include "ads/Constantss.h"
#include "ads/PreferenceManager.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/Log.h"
#include "platform/device/NullDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using ads_sdk::AdPlan;
using ads_sdk::Fill;
using M = AdmobAdsManager;

// Reads the real ads.json from the content directory, so the tests run with the ids the app uses.
// A load error is recorded with EXPECT, because ASSERT cannot be used in a function that returns a
// value; the caller then goes on with empty settings.
AdsSettings shippedSettings() {
    std::string error;
    auto s = loadAdsSettings(std::filesystem::path(FH_CONTENT_DIR) / "ads.json", error);
    EXPECT_TRUE(s) << error;
    return s.value_or(AdsSettings{});
}

// The tier flags, hooks and statuses the tests look at are static members that outlive any one
// app. The fixture therefore resets them on both sides of a test and gives each test its own app.
class ManagerTest : public ::testing::Test {
protected:
    // The static state is reset before the app is made, so nothing an earlier test left behind is
    // seen while the app is built. Tests that loop over cases call TearDown and SetUp themselves
    // to get the same fresh start on every pass.
    void SetUp() override {
        AdmobAdsManager::resetForTests();
        Constantss::resetForTests();
        AppOpenAdManager::Instance().resetForTests();
        app = test::makeApp();
        setDevice(*app, std::make_unique<NullDevice>());
    }
    // The app goes first: whatever its objects do to the static state while they are destroyed is
    // then wiped by the resets that follow. A test may already have reset `app` itself, and
    // resetting an empty pointer again does nothing.
    void TearDown() override {
        app.reset();
        AdmobAdsManager::resetForTests();
        Constantss::resetForTests();
        AppOpenAdManager::Instance().resetForTests();
    }

    // Installs the simulated SDK before the manager exists, then creates the manager and sets its
    // ids and test switch while the build scope is still open, before any frame runs. Preferences
    // and device properties that the manager reads at creation must be set before this call. The
    // returned reference belongs to the app and dangles after `app.reset()` or TearDown.
    AdmobAdsManager& make(AdPlan plan = AdPlan::fillEverything(), bool testAds = true) {
        ads_sdk::install(*app, ads_sdk::SimulatedAdsSdk::create(*app, std::move(plan)));
        AdsSettings s = shippedSettings();
        App::BuildScope scope(*app);
        auto& m = app->createObject("AdmobAdsManager").addComponent<AdmobAdsManager>();
        m.enableTestAds = testAds;
        m.AndroidAdmob_ID = s.AndroidAdmob_ID;
        m.IosAndroid_ID = s.IosAndroid_ID;
        m.TestAdmob_ID = s.TestAdmob_ID;
        return m;
    }

    // Maps a unit name to the answers its requests get, taken in order: {NoFill, Fill} refuses the
    // first request and fills the second. Units that are not listed get `byDefault`.
    static AdPlan planWith(std::map<std::string, std::vector<Fill>> units, Fill byDefault = Fill::Fill) {
        AdPlan p;
        p.units = std::move(units);
        p.defaultFill = byDefault;
        return p;
    }

    // Owns every object a test creates, the manager included. It is empty after TearDown until the
    // next SetUp.
    std::unique_ptr<App> app;
};

// Each case stores a value first and creates the manager second, since creation is the only moment
// the flag is read. No frame runs between `make` and the checks, so the value has to be in place
// when `make` returns.
TEST_F(ManagerTest, StoredRemoveAdsIsReadOnceAtCreation) {
    struct Case {
        std::optional<int> stored;
        bool removed;
    };
    // The case with 2 shows that the flag is compared with 1 exactly and is not a test for
    // nonzero: 0, 2 and an absent value all leave ads on.
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        // Replaces the app and static state of the previous pass, or on the first pass those made
        // by the framework's own SetUp. The framework's TearDown cleans up after the last pass.
        TearDown();
        SetUp();
        if (c.stored) prefsFor(*app).setInt("RemoveAds", *c.stored);
        auto& m = make();
        EXPECT_EQ(m.removeAds, c.removed) << (c.stored ? std::to_string(*c.stored) : "absent");
        EXPECT_EQ(PreferenceManager::GetAdsStatus(), !c.removed);
        // Writing the flag takes effect only when a manager is next created.
        PreferenceManager::SetAdsStatus(prefsFor(*app), c.removed ? 0 : 1);
        // With 1 stored, ads are off and GetAdsStatus gives false. Writing 0 changes the
        // preference at once, yet GetAdsStatus still gives false, because it answers from what the
        // manager read and not from the store.
        EXPECT_EQ(PreferenceManager::GetAdsStatus(), !c.removed);
        EXPECT_EQ(prefsFor(*app).getInt("RemoveAds"), c.removed ? 0 : 1);
    }
}

// Runs the same checks with the switch on and off, each time against the settings file itself, so
// the test holds no ids of its own and survives a change of ids.
TEST_F(ManagerTest, IdSetFollowsEnableTestAds) {
    const AdsSettings s = shippedSettings();
    for (bool testAds : {true, false}) {
        TearDown();
        SetUp();
        auto& m = make(AdPlan::fillEverything(), testAds);
        // The ad objects are built only once the SDK has initialised, which a second of frames
        // covers. The ASSERT below guards the dereferences that follow.
        test::runSeconds(*app, 1);
        const AdmobId& expected = testAds ? s.TestAdmob_ID : s.AndroidAdmob_ID;
        ASSERT_TRUE(m.interstitial);
        // The next three checks sample a High interstitial, a Low rewarded unit and a Low medium
        // banner, so a set that was copied only in part would show up. The first two read the id
        // from the ad object, the third from the manager's chosen set.
        EXPECT_EQ(m.interstitial->unitId(), expected.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
        EXPECT_EQ(m.rewardBasedVideoLowEcpm->unitId(), expected.ADMOB_REWARDED_AD_ID_Low_ECPM);
        EXPECT_EQ(m.ADMOB_ID.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM, expected.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM);
        // Holds on both passes: neither position of the switch may select the iOS set.
        EXPECT_NE(m.ADMOB_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM, s.IosAndroid_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM);
    }
}

TEST_F(ManagerTest, HandlersOnTheSdkThreadOnlyQueueWork) {
    auto& m = make();
    test::runSeconds(*app, 1);
    ASSERT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    // The later check that no Medium request is made rests on this. With a subscription still in
    // the hook, the no fill would start one.
    ASSERT_TRUE(M::mediumECPM.empty());
    // A no fill of the High interstitial, reported from another thread: nothing changes until the
    // frame drains the queue.
    std::thread sdkSide([&] { m.HandleOnAdFailedToLoad(ads_sdk::AdFailedToLoadEventArgs{}); });
    // Joining first means the event is surely queued before the checks below run, and that they do
    // not read the status while another thread is at work.
    sdkSide.join();
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    EXPECT_TRUE(M::Interstitial_High);
    LogCapture log;
    // One frame is enough to drain the queue. The queued no fill then changes the status from
    // Loaded to NoInventory and moves the current tier from High to Medium.
    app->frame();
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NoInventory);
    EXPECT_TRUE(M::Interstitial_Medium);
    EXPECT_FALSE(M::Interstitial_High);
    EXPECT_TRUE(log.contains("QZ >> Admob:iad:NoInventory_H_Ecpm :: AdFailedToLoadEventArgs"));
    // The Medium hook was empty (the High fill took its subscription back): nothing is requested.
    EXPECT_FALSE(log.contains("QZ >> Admob:iad:LoadRequest_M_Ecpm"));
}

// Every SDK-thread handler by name: raised off the main thread with its tier current it writes its own
// tier's line once the frame drains the queue, and a tier-gated handler writes nothing while another
// tier is current. Catches a handler wired to the wrong tier, format or event.
TEST_F(ManagerTest, EveryHandlerActsForItsOwnFormatAndTier) {
    // Builds one table row per handler, 96 in all, then runs every row through the same check.
    // Start-up does not request the video (VideoTierOnlyMovesDownAndCloseRequestsNothing still
    // finds it NotLoaded after a second), so it is asked for here.
    auto& m = make();
    test::runSeconds(*app, 1);
    m.LoadVideo();
    test::runSeconds(*app, 1);

    using Flags = std::array<bool*, 3>;
    using Call = std::function<void(M&)>;
    // One handler with all the loop needs to check it: how to raise it, the three static flags of
    // its format, its own tier, and the exact first log line it must write.
    struct Row {
        std::string name;
        Call call;
        Flags flags;
        // 0 is High, 1 Medium and 2 Low. The same index selects from `flags`, `t` and `suffix`.
        int tier;
        std::string line;  // empty: the handler writes no line at this tier
        bool gated;        // acts only while its tier is current
    };
    const std::array<std::string, 3> t{"H", "M", "L"};
    // The High handler has the bare name, Medium adds 2 and Low adds 3, so tier 1 of
    // HandleOnAdLoaded is HandleOnAdLoaded2. The result is only the trace label; the handler
    // called comes from the pointer arrays.
    const std::array<std::string, 3> suffix{"", "2", "3"};
    // This lambda and the four after it turn member pointers of different signatures into one Call
    // type. The event arguments are default-constructed, as the rows look at the log line and not
    // at the payload.
    auto zero = [](void (M::*h)()) { return Call([h](M& x) { (x.*h)(); }); };
    auto fail = [](void (M::*h)(const M::FailArgs&)) {
        return Call([h](M& x) { (x.*h)(ads_sdk::AdFailedToLoadEventArgs{}); });
    };
    auto paid = [](void (M::*h)(const ads_sdk::AdValueEventArgs&)) {
        return Call([h](M& x) { (x.*h)(ads_sdk::AdValueEventArgs{}); });
    };
    auto error = [](void (M::*h)(const ads_sdk::AdErrorEventArgs&)) {
        return Call([h](M& x) { (x.*h)(ads_sdk::AdErrorEventArgs{}); });
    };
    auto reward = [](void (M::*h)(const ads_sdk::Reward&)) {
        return Call([h](M& x) { (x.*h)(ads_sdk::Reward{}); });
    };
    // Every failed-to-load line ends with the name of the argument type, so the tail is kept once
    // here and appended to each of them.
    const std::string noFill = " :: AdFailedToLoadEventArgs";
    std::vector<Row> rows;

    // Banners: loaded, failed to load, opening, closed (and paid for the adaptive and smart ones).
    struct Banner {
        // The fields below are arrays indexed by tier, so an entry placed at the wrong index pairs
        // a handler with another tier's flag and line, and its row fails.
        std::string prefix;  // handler name prefix
        std::string tag;
        Flags flags;
        std::array<void (M::*)(), 3> loaded, opened, closed;
        std::array<void (M::*)(const M::FailArgs&), 3> failed;
        // Null for the small and medium banners, which have no such handler; the loop that builds
        // the rows skips null entries.
        std::array<void (M::*)(const ads_sdk::AdValueEventArgs&), 3> paid;
        std::array<std::string, 3> loadedLine, openedLine, closedLine;
    };
    const std::string sb = "QZ >> Admob:smallBanner:", mb = "QZ >> Admob:mediumBanner:";
    const std::string ab = "QZ >> Admob:smallAdaptiveBanner:", smb = "QZ >> Admob:smallSmartBanner:";
    // Loaded, opened and closed lines are written out in full because their form differs between
    // formats and tiers: the smart banner logs `Loaded` at High but `Loaded_M_Ecpm)` at Medium.
    // They are compared character for character. An empty string marks a tier at which the handler
    // logs nothing, as for the medium banner's Low load.
    const std::vector<Banner> banners{
        {"SmallBanner_HandleOnAd",
         "smallBanner",
         {&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm},
         {&M::SmallBanner_HandleOnAdLoaded, &M::SmallBanner_HandleOnAdLoaded2,
          &M::SmallBanner_HandleOnAdLoaded3},
         {&M::SmallBanner_HandleOnAdOpened, &M::SmallBanner_HandleOnAdOpened2,
          &M::SmallBanner_HandleOnAdOpened3},
         {&M::SmallBanner_HandleOnAdClosed, &M::SmallBanner_HandleOnAdClosed2,
          &M::SmallBanner_HandleOnAdClosed3},
         {&M::SmallBanner_HandleOnAdFailedToLoad, &M::SmallBanner_HandleOnAdFailedToLoad2,
          &M::SmallBanner_HandleOnAdFailedToLoad3},
         {nullptr, nullptr, nullptr},
         {sb + "Loaded_H_Ecpm", sb + "Loaded_M_Ecpm", sb + "Loaded_L_Ecpm"},
         {sb + "Displayed_H_Ecpm", sb + "Displayed_M_Ecpm", sb + "Displayed_L_Ecpm"},
         {sb + "Closed_H_Ecpm", sb + "Closed_M_Ecpm", sb + "Closed_L_Ecpm"}},
        {"MediumBanner_HandleOnAd",
         "mediumBanner",
         {&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm},
         {&M::MediumBanner_HandleOnAdLoaded, &M::MediumBanner_HandleOnAdLoaded2,
          &M::MediumBanner_HandleOnAdLoaded3},
         {&M::MediumBanner_HandleOnAdOpened, &M::MediumBanner_HandleOnAdOpened2,
          &M::MediumBanner_HandleOnAdOpened3},
         {&M::MediumBanner_HandleOnAdClosed, &M::MediumBanner_HandleOnAdClosed2,
          &M::MediumBanner_HandleOnAdClosed3},
         {&M::MediumBanner_HandleOnAdFailedToLoad, &M::MediumBanner_HandleOnAdFailedToLoad2,
          &M::MediumBanner_HandleOnAdFailedToLoad3},
         {nullptr, nullptr, nullptr},
         {mb + "Loaded_H_Ecpm", mb + "Loaded_M_Ecpm", ""},
         {mb + "Displayed_H_Ecpm", mb + "Displayed_M_Ecpm", mb + "Displayed_L_Ecpm"},
         {mb + "Closed", mb + "Closed", mb + "Closed"}},
        {"HandleAd",
         "smallAdaptiveBanner",
         {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm,
          &M::SmallAdaptiveBanner_Low_Ecpm},
         {&M::HandleAdLoaded, &M::HandleAdLoaded2, &M::HandleAdLoaded3},
         {&M::HandleAdOpened, &M::HandleAdOpened2, &M::HandleAdOpened3},
         {&M::HandleAdClosed, &M::HandleAdClosed2, &M::HandleAdClosed3},
         {&M::HandleAdFailedToLoad, &M::HandleAdFailedToLoad2, &M::HandleAdFailedToLoad3},
         {&M::HandleAdLeftApplication, &M::HandleAdLeftApplication2, &M::HandleAdLeftApplication3},
         {ab + "Loaded_H_Ecpm", ab + "Loaded_M_Ecpm", ab + "Loaded_L_Ecpm"},
         {ab + "Displayed_H_Ecpm", "", ab + "Displayed_L_Ecpm"},
         {ab + "Closed", ab + "Closed", ab + "Closed"}},
        {"SmartBanner_HandleAd",
         "smallSmartBanner",
         {&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm, &M::SmallSmartBanner_Low_Ecpm},
         {&M::SmartBanner_HandleAdLoaded, &M::SmartBanner_HandleAdLoaded2, &M::SmartBanner_HandleAdLoaded3},
         {&M::SmartBanner_HandleAdOpened, &M::SmartBanner_HandleAdOpened2, &M::SmartBanner_HandleAdOpened3},
         {&M::SmartBanner_HandleAdClosed, &M::SmartBanner_HandleAdClosed2, &M::SmartBanner_HandleAdClosed3},
         {&M::SmartBanner_HandleAdFailedToLoad, &M::SmartBanner_HandleAdFailedToLoad2,
          &M::SmartBanner_HandleAdFailedToLoad3},
         {&M::SmartBanner_HandleAdLeftApplication, &M::SmartBanner_HandleAdLeftApplication2,
          &M::SmartBanner_HandleAdLeftApplication3},
         {smb + "Loaded", smb + "Loaded_M_Ecpm)", smb + "Loaded_L_Ecpm)"},
         {smb + "Displayed", smb + "Displayed_M_Ecpm", smb + "Displayed_L_Ecpm"},
         {smb + "Closed", smb + "Closed", smb + "Closed"}},
    };
    // Four rows per tier for each of the four banner formats make 48, and the paid handlers of the
    // adaptive and smart banners add 6, so 54 rows come from here.
    for (const Banner& b : banners)
        for (int i = 0; i < 3; ++i) {
            // The no-fill lines follow one pattern and can be composed. For the small banner at
            // tier 1 this gives `QZ >> Admob:smallBanner:NoInventory_M_Ecpm ::
            // AdFailedToLoadEventArgs`.
            const std::string tag = "QZ >> Admob:" + b.tag + ":";
            rows.push_back(
                {b.prefix + "Loaded" + suffix[i], zero(b.loaded[i]), b.flags, i, b.loadedLine[i], true});
            rows.push_back({b.prefix + "FailedToLoad" + suffix[i], fail(b.failed[i]), b.flags, i,
                            tag + "NoInventory_" + t[i] + "_Ecpm" + noFill, true});
            rows.push_back(
                {b.prefix + "Opened" + suffix[i], zero(b.opened[i]), b.flags, i, b.openedLine[i], true});
            rows.push_back(
                {b.prefix + "Closed" + suffix[i], zero(b.closed[i]), b.flags, i, b.closedLine[i], true});
            if (b.paid[i])
                rows.push_back({b.prefix + "LeftApplication" + suffix[i], paid(b.paid[i]), b.flags, i,
                                tag + "Clicked", true});
        }

    // Interstitial and video: loaded, failed to load, opening, closed.
    const Flags iFlags{&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low};
    // The rows hold pointers to the static flags and not copies, so setting a flag through a row
    // changes the tier the manager itself sees.
    const Flags vFlags{&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm};
    const std::array<void (M::*)(), 3> iLoaded{&M::HandleOnAdLoaded, &M::HandleOnAdLoaded2,
                                               &M::HandleOnAdLoaded3};
    const std::array<void (M::*)(), 3> iOpened{&M::HandleOnAdOpened, &M::HandleOnAdOpened2,
                                               &M::HandleOnAdOpened3};
    const std::array<void (M::*)(), 3> iClosed{&M::HandleOnAdClosed, &M::HandleOnAdClosed2,
                                               &M::HandleOnAdClosed3};
    const std::array<void (M::*)(const M::FailArgs&), 3> iFailed{
        &M::HandleOnAdFailedToLoad, &M::HandleOnAdFailedToLoad2, &M::HandleOnAdFailedToLoad3};
    const std::array<void (M::*)(), 3> vLoaded{&M::Video_HandleOnAdLoaded, &M::Video_HandleOnAdLoaded2,
                                               &M::Video_HandleOnAdLoaded3};
    const std::array<void (M::*)(), 3> vOpened{&M::Video_HandleOnAdOpened, &M::Video_HandleOnAdOpened2,
                                               &M::Video_HandleOnAdOpened3};
    const std::array<void (M::*)(), 3> vClosed{&M::Video_HandleOnAdClosed, &M::Video_HandleOnAdClosed2,
                                               &M::Video_HandleOnAdClosed3};
    const std::array<void (M::*)(const M::FailArgs&), 3> vFailed{&M::Video_HandleOnAdFailedToLoad,
                                                                 &M::Video_HandleOnAdFailedToLoad2,
                                                                 &M::Video_HandleOnAdFailedToLoad3};
    // Medium and Low share one text here, so the line alone cannot tell these two handlers apart;
    // the row's name in the trace does.
    const std::array<std::string, 3> vDisplayed{"QZ >> Admob:vad:Displayed_H_ECPM",
                                                "QZ >> Admob:vad:Displayed", "QZ >> Admob:vad:Displayed"};
    // The last value of each row says whether the handler checks its tier, and it is not the same
    // throughout. All three interstitial load, failure and close handlers check it, but the Low
    // opened handler does not.
    for (int i = 0; i < 3; ++i) {
        const std::string n = suffix[i];
        rows.push_back({"HandleOnAdLoaded" + n, zero(iLoaded[i]), iFlags, i,
                        "QZ >> Admob:iad:Loaded_" + t[i] + "_Ecpm", true});
        rows.push_back({"HandleOnAdFailedToLoad" + n, fail(iFailed[i]), iFlags, i,
                        "QZ >> Admob:iad:NoInventory_" + t[i] + "_Ecpm" + noFill, true});
        rows.push_back({"HandleOnAdOpened" + n, zero(iOpened[i]), iFlags, i,
                        "QZ >> Admob:iad:Displayed_" + t[i] + "_Ecpm", i != 2});
        rows.push_back({"HandleOnAdClosed" + n, zero(iClosed[i]), iFlags, i,
                        "QZ >> Admob:iad:Closed_" + t[i] + "_Ecpm", true});
        // Only the High video handlers for loaded and opened look at the tier, hence `i == 0`;
        // Medium and Low log whichever tier is current.
        rows.push_back(
            {"Video_HandleOnAdLoaded" + n, zero(vLoaded[i]), vFlags, i, "QZ >> Admob:vad:Loaded", i == 0});
        // Here it is Low that acts without a tier check, while High and Medium are gated.
        rows.push_back({"Video_HandleOnAdFailedToLoad" + n, fail(vFailed[i]), vFlags, i,
                        "QZ >> Admob:vad:NoInventory" + noFill, i != 2});
        rows.push_back({"Video_HandleOnAdOpened" + n, zero(vOpened[i]), vFlags, i, vDisplayed[i], i == 0});
        // No video close handler is gated, so these three rows skip the second pass of the loop
        // below.
        rows.push_back(
            {"Video_HandleOnAdClosed" + n, zero(vClosed[i]), vFlags, i, "QZ >> Admob:vad:Closed", false});
    }

    // Rewarded video: loaded, failed to load, opening, failed to show, earned reward, closed.
    const Flags rFlags{&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm};
    const std::array<void (M::*)(), 3> rLoaded{&M::HandleRewardBasedVideoLoaded,
                                               &M::HandleRewardBasedVideoLoaded2,
                                               &M::HandleRewardBasedVideoLoaded3};
    const std::array<void (M::*)(const M::FailArgs&), 3> rFailed{&M::HandleRewardBasedVideoFailedToLoad,
                                                                 &M::HandleRewardBasedVideoFailedToLoad2,
                                                                 &M::HandleRewardBasedVideoFailedToLoad3};
    const std::array<void (M::*)(), 3> rOpened{&M::HandleRewardBasedVideoOpened,
                                               &M::HandleRewardBasedVideoOpened2,
                                               &M::HandleRewardBasedVideoOpened3};
    const std::array<void (M::*)(const ads_sdk::AdErrorEventArgs&), 3> rShowFailed{
        &M::HandleRewardedAdFailedToShow, &M::HandleRewardedAdFailedToShow2,
        &M::HandleRewardedAdFailedToShow3};
    const std::array<void (M::*)(const ads_sdk::Reward&), 3> rEarned{&M::HandleRewardBasedVideoRewarded,
                                                                     &M::HandleRewardBasedVideoRewarded2,
                                                                     &M::HandleRewardBasedVideoRewarded3};
    const std::array<void (M::*)(), 3> rClosed{&M::HandleRewardBasedVideoClosed,
                                               &M::HandleRewardBasedVideoClosed2,
                                               &M::HandleRewardBasedVideoClosed3};
    // Spelled out because the case of the last word differs: `L_ecpm` at Low against `H_Ecpm` and
    // `M_Ecpm`, and the comparison is exact.
    const std::array<std::string, 3> rDisplayed{"QZ >> Admob:rad:Displayed_H_Ecpm",
                                                "QZ >> Admob:rad:Displayed_M_Ecpm",
                                                "QZ >> Admob:rad:Displayed_L_ecpm"};
    const std::array<std::string, 3> rClosedLine{"QZ >> Admob:rad:Closed_H_Ecpm", "QZ >> Admob:rad:Closed",
                                                 "QZ >> Admob:rad:Closed_L_Ecpm"};
    // Six events at three tiers give the last 18 rows. All of them are gated, so each is also
    // raised once with another tier current.
    for (int i = 0; i < 3; ++i) {
        const std::string n = suffix[i];
        rows.push_back({"HandleRewardBasedVideoLoaded" + n, zero(rLoaded[i]), rFlags, i,
                        "QZ >> Admob:rad:Loaded_" + t[i] + "_Ecpm", true});
        rows.push_back({"HandleRewardBasedVideoFailedToLoad" + n, fail(rFailed[i]), rFlags, i,
                        "QZ >> Admob:rad:NoInventory_" + t[i] + "_Ecpm" + noFill, true});
        rows.push_back(
            {"HandleRewardBasedVideoOpened" + n, zero(rOpened[i]), rFlags, i, rDisplayed[i], true});
        rows.push_back({"HandleRewardedAdFailedToShow" + n, error(rShowFailed[i]), rFlags, i,
                        "QZ >> Admob:rad:FailedToShow", true});
        rows.push_back({"HandleRewardBasedVideoRewarded" + n, reward(rEarned[i]), rFlags, i,
                        "QZ >> give reward to user after watching rAd_" + t[i] + "_Ecpm", true});
        rows.push_back(
            {"HandleRewardBasedVideoClosed" + n, zero(rClosed[i]), rFlags, i, rClosedLine[i], true});
    }

    // Leaves exactly one of the three flags set. Writing all of them matters, since the handler of
    // the row before may have moved the waterfall and left a different flag on.
    auto makeCurrent = [](const Flags& f, int tier) {
        for (int k = 0; k < 3; ++k)
            *f[k] = k == tier;
    };
    // Raises the event from a new thread, waits for that thread and runs one frame, so by the time
    // it returns the queued work is done and its lines are in the log.
    auto raiseOnSdkThread = [&](const Call& call) {
        std::thread sdkSide([&] { call(m); });
        sdkSide.join();
        app->frame();
    };
    // Each row gets up to two passes: first with its own tier current, when the line must appear,
    // then with another tier current, when it must not.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        makeCurrent(r.flags, r.tier);
        LogCapture log;
        raiseOnSdkThread(r.call);
        // No line at this tier means no ad line of any kind, so every captured line is searched
        // for the common prefix. Lines without that prefix are allowed.
        if (r.line.empty()) {
            for (const std::string& l : log.lines())
                EXPECT_EQ(l.find("QZ >> Admob:"), std::string::npos) << l;
        } else {
            // `front()` on an empty list is undefined, so this has to be an ASSERT. It leaves the
            // whole test, which means the rows after a silent handler are not run.
            ASSERT_FALSE(log.lines().empty());
            // Only the first line is compared, because a handler may go on to do more, such as
            // requesting the next tier, and log that as well.
            EXPECT_EQ(log.lines().front(), r.line);
        }
        if (!r.gated || r.line.empty()) continue;
        // Moves on to the next tier, with Low wrapping round to High: (2 + 1) % 3 = 0.
        makeCurrent(r.flags, (r.tier + 1) % 3);
        // Without this the line from the first pass would still be in the log and the check below
        // would fail for every gated row.
        log.clear();
        raiseOnSdkThread(r.call);
        EXPECT_FALSE(log.contains(r.line)) << "acted while another tier was current";
    }
}

// The default plan fills everything, so High is current for the formats used here. The events
// raised below belong to Medium and Low, as an SDK might deliver them after the waterfall has
// moved on.
TEST_F(ManagerTest, LateEventsOfAnotherTierChangeNothing) {
    auto& m = make();
    test::runSeconds(*app, 1);
    ASSERT_TRUE(M::MediumBanner_High_Ecpm);
    LogCapture log;
    // Medium and Low events while High is current, for each banner format and the interstitial.
    std::thread sdkSide([&] {
        // All seven events are queued from one thread and handled in a single frame, so an event
        // that wrongly acted could not be hidden by a later frame.
        m.MediumBanner_HandleOnAdClosed2();
        m.MediumBanner_HandleOnAdFailedToLoad3(ads_sdk::AdFailedToLoadEventArgs{});
        m.SmallBanner_HandleOnAdLoaded2();
        m.HandleAdFailedToLoad2(ads_sdk::AdFailedToLoadEventArgs{});
        m.SmartBanner_HandleAdOpened3();
        m.HandleOnAdLoaded3();
        m.HandleRewardBasedVideoClosed2();
    });
    sdkSide.join();
    app->frame();
    // The message after `<<` is evaluated only when the check fails, and then the list has a line,
    // so `front()` is valid there.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(M::MediumBanner_High_Ecpm);
    EXPECT_TRUE(M::isMediumBannerLoaded);
    // HandleAdFailedToLoad2 was among the events; had it been obeyed, this status would have
    // become NoInventory.
    EXPECT_EQ(MediationHandler::smallAdaptiveBannerStatus, AdLoadingStatus::Loaded);
    EXPECT_TRUE(M::Interstitial_High);
}

// Initialisation takes 6 s here, longer than the delay after which the manager asks for its
// rewarded interstitial. That one attempt finds the SDK not ready and is not made up for later.
TEST_F(ManagerTest, SlowInitialisationSkipsTheRewardedInterstitial) {
    AdPlan plan;
    plan.initLatency = 6;
    make(std::move(plan));
    LogCapture log;
    test::runSeconds(*app, 5.1);
    // Comparing the full list also proves that nothing else was logged in the first 5.1 s. The
    // word after `Loading...` is False here and True in
    // RewardedInterstitialShowBeforeLoadRequestsOne, where initialisation is already over.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Rewarded Interstitial Loading...False_ ! _ NotLoaded _ ! _ Ad",
                               "QZ >> Returning from Loading Rewarded Interstitial",
                               "QZ >> The Value of IsRewardedInterstitialAdReady is: False",
                           }));
    // Takes the clock to 7.1 s, past the 6 s latency, so the Initialized line has to be there
    // while a load request still must not be.
    test::runSeconds(*app, 2);
    EXPECT_TRUE(log.contains("QZ >> Admob:Initialized"));
    EXPECT_FALSE(log.contains("QZ >> Admob:riad:LoadRequest"));
    EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
}

// Both show calls share one callback slot, and the later call replaces what the earlier one left
// in it. Start-up loads the rewarded interstitial but not the rewarded video, which is why the
// first show has nothing to present.
TEST_F(ManagerTest, LatestShowRequestOwnsTheReward) {
    auto& m = make();
    test::runSeconds(*app, 6);
    ASSERT_TRUE(m.IsRewardedInterstitialAdReady());
    ASSERT_FALSE(m.IsRewardedAdReady());
    int video = 0, interstitialReward = 0;
    m.ShowRewardedVideo([&] { ++video; });  // nothing loaded: keeps the callback, shows nothing
    m.ShowRewardedInterstitialAd([&] { ++interstitialReward; });
    test::runSeconds(*app, 0.1);
    std::string error;
    // The test never calls userEarnsReward, yet one reward arrives: closing an ad in the
    // simulation also delivers a reward that is still due.
    ASSERT_TRUE(ads_sdk::simulationFor(*app)->userCloses(error)) << error;
    test::runSeconds(*app, 0.5);
    // The first callback was dropped when the second show took the slot, so it must not be paid
    // from the interstitial's reward.
    EXPECT_EQ(video, 0);
    EXPECT_EQ(interstitialReward, 1);
}

// At 1 s the SDK is ready but the start-up request for this format has not been made. A show then
// turns into a load request, and the player has to ask again once the ad has arrived.
TEST_F(ManagerTest, RewardedInterstitialShowBeforeLoadRequestsOne) {
    AdPlan plan;
    plan.initLatency = 0.1;
    auto& m = make(std::move(plan));
    test::runSeconds(*app, 1);
    int rewards = 0;
    LogCapture log;
    m.ShowRewardedInterstitialAd([&] { ++rewards; });
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"QZ >> Admob:riad:ShowCall",
                                        "Rewarded Interstitial Loading...True_ ! _ NotLoaded _ ! _ Ad",
                                        "QZ >> Admob:riad:LoadRequest"}));
    test::runSeconds(*app, 0.5);
    ASSERT_TRUE(m.IsRewardedInterstitialAdReady());
    // The fill alone must not present the ad: the first show call is not remembered as a pending
    // show.
    ASSERT_FALSE(ads_sdk::simulationFor(*app)->presentedAd());
    m.ShowRewardedInterstitialAd([&] { ++rewards; });
    test::runSeconds(*app, 0.1);
    ASSERT_TRUE(ads_sdk::simulationFor(*app)->presentedAd());
    EXPECT_EQ(ads_sdk::simulationFor(*app)->presentedAd()->formatWord, "rewardedInterstitial");
    // Presenting pays nothing by itself, and neither a reward nor a close has been simulated yet.
    EXPECT_EQ(rewards, 0);
}

// The plan makes the unit load normally but fail when shown. The ad object is kept after the
// failure, so a later show can try it again without a new request.
TEST_F(ManagerTest, RewardedInterstitialThatFailsToPresentStaysLoaded) {
    AdPlan plan;
    plan.initLatency = 0.1;
    plan.showFails = {"ADMOB_REWARDED_INTERSTITIAL_AD_ID"};
    auto& m = make(std::move(plan));
    test::runSeconds(*app, 6);
    ASSERT_TRUE(m.IsRewardedInterstitialAdReady());
    // Kept so that the last check can tell the same object from a freshly loaded one.
    auto first = m.rewardedInterstitialAd;
    LogCapture log;
    m.ShowRewardedInterstitialAd(nullptr);
    test::runSeconds(*app, 0.1);
    EXPECT_TRUE(log.contains("Rewarded interstitial ad has failed to present."));
    EXPECT_TRUE(log.contains("QZ >> Admob:riad:FailedToShow"));
    // The status and the readiness test disagree on purpose in these two checks: the failed show
    // sets the status back to NotLoaded, while IsRewardedInterstitialAdReady still says yes
    // because the ad is held.
    EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_TRUE(m.IsRewardedInterstitialAdReady());
    EXPECT_EQ(m.rewardedInterstitialAd, first);
}

// With no fill anywhere, one LoadRewardedVideo call walks High, Medium and Low by itself. After
// the Low failure a new Low object takes the place of the old one and the flags go back to High,
// so the next call starts from the top.
TEST_F(ManagerTest, RewardedNoFillAtEveryTierRenewsLowAndReturnsToHigh) {
    auto& m = make(planWith({}, Fill::NoFill));
    test::runSeconds(*app, 1);
    auto lowBefore = m.rewardBasedVideoLowEcpm;
    LogCapture log;
    m.LoadRewardedVideo();
    test::runSeconds(*app, 1);
    EXPECT_TRUE(log.contains("QZ >> Admob:rad:NoInventory_H_Ecpm :: AdFailedToLoadEventArgs"));
    EXPECT_TRUE(log.contains("QZ >>BindRewarded2"));
    EXPECT_TRUE(log.contains("QZ >> Admob:rad:NoInventory_L_Ecpm :: AdFailedToLoadEventArgs"));
    EXPECT_NE(m.rewardBasedVideoLowEcpm, lowBefore);
    EXPECT_TRUE(M::RewardVideo_High_ECPM);
    EXPECT_FALSE(M::RewardVideo_Low_Ecpm);
    // The tier has been reset but the status has not: it keeps telling that the last walk found
    // nothing.
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NoInventory);
    // A second walk reuses the Medium object (only Low is renewed); its request still writes the
    // Medium binding line.
    log.clear();
    m.LoadRewardedVideo();
    test::runSeconds(*app, 1);
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "QZ >>BindRewarded2"), 1);
    EXPECT_TRUE(log.contains("QZ >> Admob:rad:LoadRequest_M_Ecpm"));
    EXPECT_TRUE(log.contains("QZ >> Admob:rad:NoInventory_M_Ecpm :: AdFailedToLoadEventArgs"));
}

// High has no fill, so the video settles on Medium. Unlike the interstitial and the rewarded
// video, it stays at that tier after a close and waits for the next LoadVideo call.
TEST_F(ManagerTest, VideoTierOnlyMovesDownAndCloseRequestsNothing) {
    auto& m = make(planWith({{"ADMOB_VIDEO_AD_ID_HIGH_ECPM", {Fill::NoFill}}}));
    test::runSeconds(*app, 1);
    // With the remote switch at "0" LoadVideo returns without a request, so the status does not
    // change. Setting it to "1" lets the same call through.
    Constantss::adsRemoteConfigStatus = "0";
    m.LoadVideo();
    EXPECT_EQ(MediationHandler::vAdStatus, AdLoadingStatus::NotLoaded);
    Constantss::adsRemoteConfigStatus = "1";
    m.LoadVideo();
    test::runSeconds(*app, 1);
    EXPECT_TRUE(M::Video_Medium_Ecpm);
    ASSERT_TRUE(m.IsVideoAdReady());
    LogCapture log;
    m.ShowVideo();
    test::runSeconds(*app, 0.1);
    // True from the presentation until the close is handled; the check further down expects it to
    // be false again.
    EXPECT_TRUE(Constantss::isAdPlaying);
    std::string error;
    ASSERT_TRUE(ads_sdk::simulationFor(*app)->userCloses(error)) << error;
    test::runSeconds(*app, 1);
    // A whole second passed after the close, time enough for a new request to be logged. The list
    // ends at the Closed line, so none was made.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:vad:ShowCall_M_Ecpm",
                                                     "QZ >> Admob:vad:WillDisplay_M_Ecpm",
                                                     "QZ >> Admob:vad:Displayed", "QZ >> Admob:vad:Closed"}));
    // No return to High: a Medium video that was shown leaves Medium current.
    EXPECT_TRUE(M::Video_Medium_Ecpm);
    EXPECT_FALSE(Constantss::isAdPlaying);
    EXPECT_EQ(MediationHandler::vAdStatus, AdLoadingStatus::NotLoaded);
}

// Follows one app through three moments: before the SDK is ready, between request and answer, and
// after the fill. The waits are tuned to the simulated latencies, so a change to those will first
// break the ASSERTs that pin down each moment.
TEST_F(ManagerTest, BannerShowsActOnTheViewLoadedOrNot) {
    auto& m = make();
    LogCapture log;
    // Before the SDK is ready a show does nothing at all.
    m.ShowMediumBanner(BannerPosition::BottomRight);
    EXPECT_TRUE(log.lines().empty());
    // Just after the first request, before its answer: the hidden High view is made visible.
    test::runSeconds(*app, 0.55);
    ASSERT_TRUE(m.MediumBannerHighEcpm);
    // Makes sure the show below meets a view that has no ad yet. If the answer had already come,
    // the test would no longer cover this case.
    ASSERT_FALSE(m.MediumBannerHighEcpm->filled());
    m.ShowMediumBanner(BannerPosition::BottomRight);
    EXPECT_TRUE(m.MediumBannerHighEcpm->visible());
    EXPECT_EQ(m.MediumBannerHighEcpm->position(), ads_sdk::AdPosition::BottomRight);
    // The small banner is created at the top; a show moves it.
    test::runSeconds(*app, 0.5);
    log.clear();
    // Total time is now 1.05 s and the small banner's view exists. Its starting place is checked
    // first, as otherwise the move to BottomRight would prove nothing.
    ASSERT_EQ(m.SmallBanner_High_ECPM->position(), ads_sdk::AdPosition::Top);
    m.ShowSmallBanner(BannerPosition::BottomRight);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:smallBanner:ShowCall_H_Ecpm",
                                                     "QZ >> Admob:smallBanner:WillDisplay"}));
    EXPECT_EQ(m.SmallBanner_High_ECPM->position(), ads_sdk::AdPosition::BottomRight);
    EXPECT_TRUE(m.SmallBanner_High_ECPM->visible());
    log.clear();
    m.HideSmallBannerEvent();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:smallBanner:Hide"}));
    EXPECT_FALSE(m.SmallBanner_High_ECPM->visible());
}

// Start-up does not request the smart banner. A show at High without a view only writes its call
// line, whereas the same call at Low notices the missing view and requests one.
TEST_F(ManagerTest, SmartBannerIsRequestedOnlyFromLowWithoutAView) {
    auto& m = make(planWith({}, Fill::Fill));
    test::runSeconds(*app, 1);
    LogCapture log;
    m.ShowSmallSmartBanner(BannerPosition::Top);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:smallSmartBanner:ShowCall_H_Ecpm"}));
    EXPECT_FALSE(m.SmallSmartBannerHighEcpm);
    // The flags are set by hand because no request has been made that could carry the waterfall
    // down to Low.
    M::SmallSmartBanner_High_Ecpm = false;
    M::SmallSmartBanner_Low_Ecpm = true;
    log.clear();
    m.ShowSmallSmartBanner(BannerPosition::Bottom);
    test::runSeconds(*app, 0.5);
    // The 0.5 s run covers the simulated answer, so one list holds the call, the missing ad, the
    // request and the fill in that order.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:smallSmartBanner:ShowCall_L_Ecpm",
                                                     "QZ >> Admob:smallSmartBanner:AdNotLoaded",
                                                     "QZ >> Admob:smallSmartBanner:LoadRequest_L_Ecpm",
                                                     "QZ >> Admob:smallSmartBanner:Loaded_L_Ecpm)"}));
    EXPECT_TRUE(m.IsSmallSmartBannerReady());
    // Hide looks at the current tier's view only.
    log.clear();
    m.HideSmallSmartBannerEvent();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:smallSmartBanner:Hide"}));
}

// The adaptive banner's own rules: a High no fill leaves the empty High view in its slot while the
// Medium view shows at the top unasked; a new request destroys only its own tier's old view; a paid
// report writes the click line and takes one subscription back from the next tier's hook.
TEST_F(ManagerTest, AdaptiveRequestReplacesOnlyItsOwnTiersView) {
    // The plan key names the format as well as the unit, so the no fill applies to the adaptive
    // banner's High request.
    auto& m = make(planWith({{"smallAdaptiveBanner:ADMOB_BANNER_AD_ID_HIGH__ECPM", {Fill::NoFill}}}));
    test::runSeconds(*app, 1);
    ASSERT_TRUE(M::SmallAdaptiveBanner_Medium_Ecpm);
    // The test keeps its own handles to both views, so that it can still ask the old Medium view
    // whether it was destroyed after the manager has put another in its slot.
    auto high = m.SmallAdaptiveBannerhighEcpm;
    auto medium = m.SmallAdaptiveBannerMediumEcpm;
    ASSERT_TRUE(high && medium);
    EXPECT_FALSE(high->destroyed());
    EXPECT_FALSE(high->filled());
    EXPECT_TRUE(medium->visible());
    EXPECT_TRUE(medium->filled());
    EXPECT_EQ(medium->position(), ads_sdk::AdPosition::Top);
    // High's subscription to the Medium hook is still there, since a no fill does not take it
    // back. The Low hook is empty because the Medium fill removed what the Medium request had put
    // in it.
    EXPECT_EQ(M::SmallAdaptivebannerMediumEcpm.size(), 1u);
    EXPECT_EQ(M::SmallAdaptivebannerLowEcpm.size(), 0u);

    // Cleared by hand so that the manager sees no loaded banner and the call below makes a real
    // request at the current tier, Medium.
    m.isSmallAdaptiveBannerLoaded = false;
    m.LoadSmallAdaptiveBanner();
    // No frame has run since the request, so the old view is destroyed within the call itself and
    // not when the new ad arrives.
    EXPECT_TRUE(medium->destroyed());
    ASSERT_TRUE(m.SmallAdaptiveBannerMediumEcpm);
    EXPECT_NE(m.SmallAdaptiveBannerMediumEcpm, medium);
    EXPECT_EQ(m.SmallAdaptiveBannerhighEcpm, high);
    EXPECT_FALSE(high->destroyed());
    // The Low hook goes from 0 to 1 with this request and back to 0 with the paid report below.
    EXPECT_EQ(M::SmallAdaptivebannerLowEcpm.size(), 1u);

    LogCapture log;
    // In spite of its name this handler receives the paid event, as its argument type shows.
    std::thread sdkSide([&] { m.HandleAdLeftApplication2(ads_sdk::AdValueEventArgs{}); });
    sdkSide.join();
    app->frame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:smallAdaptiveBanner:Clicked"}));
    EXPECT_EQ(M::SmallAdaptivebannerLowEcpm.size(), 0u);
    // A paid report only writes its line and removes the subscription; the tier stays where it
    // was.
    EXPECT_TRUE(M::SmallAdaptiveBanner_Medium_Ecpm);
}

// With ads removed the banner and interstitial calls stay silent, while the video show (which tests
// only the device class) and the rewarded video still act.
TEST_F(ManagerTest, RemovedAdsSilenceBannersAndInterstitialsOnly) {
    // Has to be stored before `make`, as the manager reads the flag only at creation.
    prefsFor(*app).setInt("RemoveAds", 1);
    auto& m = make();
    test::runSeconds(*app, 1);
    LogCapture log;
    // These nine calls cover show and load for the banners and the interstitial. Each must return
    // before its first log line, so a single line from any of them fails the check below.
    m.ShowInterstitial();
    m.LoadInterstitial();
    m.ShowMediumBanner(BannerPosition::BottomLeft);
    m.LoadMediumBanner();
    m.ShowSmallBanner(BannerPosition::BottomLeft);
    m.ShowSmallAdaptiveBanner(BannerPosition::Top);
    m.ShowSmallSmartBanner(BannerPosition::Top);
    m.LoadSmallAdaptiveBanner();
    m.LoadSmallSmartBanner();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    m.ShowVideo();
    m.LoadRewardedVideo();
    // The log was empty up to here, so these two lines come from the last two calls. Both are at
    // High, where the waterfalls start.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:vad:ShowCall_H_Ecpm",
                                                     "QZ >> Admob:rad:LoadRequest_H_Ecpm"}));
}

// The interstitial's log from start-up to the request after a close, line for line: a High no fill,
// the Medium fill shown and closed, and High requested again at once. No line is doubled (each object
// is bound once however often it is requested).
TEST_F(ManagerTest, InterstitialWalkLogsEachStepOnce) {
    // Capturing starts before the manager is made, so that the first request of start-up is in the
    // list as well.
    LogCapture log;
    auto& m = make(planWith({{"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", {Fill::NoFill, Fill::Fill}}}));
    test::runSeconds(*app, 1);
    m.ShowInterstitial();
    test::runSeconds(*app, 0.1);
    std::string error;
    ASSERT_TRUE(ads_sdk::simulationFor(*app)->userCloses(error)) << error;
    test::runSeconds(*app, 0.5);
    std::vector<std::string> iad;
    // `rfind(prefix, 0) == 0` tests whether the line starts with the prefix. Both spellings, with
    // a colon and with an underscore, are kept, so an unexpected line of either kind would show up
    // in the comparison.
    for (const std::string& l : log.lines())
        if (l.rfind("QZ >> Admob:iad", 0) == 0 || l.rfind("QZ >> Admob_iad", 0) == 0) iad.push_back(l);
    // The plan refuses High's first request and fills its second. That gives a walk down to
    // Medium, one Medium showing, and then High again, requested without any call from the test.
    EXPECT_EQ(iad, (std::vector<std::string>{
                       "QZ >> Admob:iad:LoadRequest_H_Ecpm",
                       "QZ >> Admob:iad:NoInventory_H_Ecpm :: AdFailedToLoadEventArgs",
                       "QZ >> Admob:iad:LoadRequest_M_Ecpm",
                       "QZ >> Admob:iad:Loaded_M_Ecpm",
                       "QZ >> Admob:iad:ShowCall_M_Ecmp",
                       "QZ >> Admob:iad:WillDisplay_M_Ecpm",
                       "QZ >> Admob:iad:Displayed_M_Ecpm",
                       "QZ >> Admob:iad:Closed_M_Ecpm",
                       "QZ >> Admob:iad:LoadRequest_H_Ecpm",
                       "QZ >> Admob:iad:Loaded_H_Ecpm",
                   }));
    EXPECT_TRUE(M::Interstitial_High);
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    // The first High request's subscription outlived its no fill; the second one's fill took its own.
    EXPECT_EQ(M::mediumECPM.size(), 1u);
    // The Medium request subscribed to the Low hook too, but its fill took that subscription back.
    EXPECT_TRUE(M::lowEcpm.empty());
}

// The hooks are class-wide, the manager is not: once it is gone, invoking a hook that still holds
// its subscriptions does nothing (and touches nothing of the dead manager).
TEST_F(ManagerTest, HookSubscriptionsOfAGoneManagerDoNothing) {
    // Refusing every request keeps the subscriptions in the hooks, since it is a fill that takes
    // them back. The returned reference is not needed.
    make(planWith({}, Fill::NoFill));
    test::runSeconds(*app, 1.5);
    // This check and the next keep the test meaningful: invoking an empty hook would be silent
    // whether or not a dead manager is handled.
    ASSERT_FALSE(M::mediumECPM.empty());
    ASSERT_FALSE(M::MediumbannerMediumEcpm.empty());
    // Destroys the manager while the static hooks still hold its subscriptions. TearDown resets
    // `app` again later, which has no effect on an empty pointer.
    app.reset();
    LogCapture log;
    M::mediumECPM.invoke();
    M::MediumbannerMediumEcpm.invoke();
    EXPECT_TRUE(log.lines().empty());
}

// Ads are switched off both by the stored flag and by a memory size of 512, and the manager ends
// up at NoAd. App-open ads run through their own singleton and are loaded and shown all the same.
TEST_F(ManagerTest, AppOpenAdsIgnoreTheAdSwitches) {
    prefsFor(*app).setInt("RemoveAds", 1);
    deviceFor(*app).setSystemMemorySize(512);
    // A static member, so it has to be set before the AppOpenCalling component is created and asks
    // for an ad.
    AppOpenAdManager::AD_UNIT_ID = shippedSettings().AD_UNIT_ID;
    auto& m = make();
    {
        App::BuildScope scope(*app);
        app->createObject("AppOpenCalling").addComponent<AppOpenCalling>();
    }
    test::runSeconds(*app, 1);
    // Confirms that the switches really took effect; otherwise an available app-open ad would say
    // nothing about ignoring them.
    ASSERT_EQ(m.AdTypes, AdType::NoAd);
    EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    LogCapture log;
    // Stands for the player returning to the app. The ad that is already held is shown in answer
    // to this, with no show call from the test.
    ads_sdk::sdkFor(*app).setAppState(ads_sdk::AppState::Foreground);
    test::runSeconds(*app, 0.1);
    EXPECT_TRUE(log.contains("App State is Foreground"));
    EXPECT_TRUE(log.contains("Displayed app open ad"));
    EXPECT_TRUE(AppOpenAdManager::Instance().isShowingAd());
}

// The unit's request gets no fill. The manager then holds no ad, and coming to the foreground
// afterwards neither shows one nor breaks anything.
TEST_F(ManagerTest, FailedAppOpenLoadIsLoggedAndNotRetried) {
    AppOpenAdManager::AD_UNIT_ID = shippedSettings().AD_UNIT_ID;
    make(planWith({{"AD_UNIT_ID", {Fill::NoFill}}}));
    LogCapture log;
    {
        App::BuildScope scope(*app);
        app->createObject("AppOpenCalling").addComponent<AppOpenCalling>();
    }
    test::runSeconds(*app, 1);
    bool failedLine = false;
    // Only the fixed start of the line is compared, because the reason that follows it is the
    // SDK's text.
    for (const std::string& l : log.lines())
        failedLine = failedLine || l.rfind("Failed to load the ad. (reason: ", 0) == 0;
    EXPECT_TRUE(failedLine);
    EXPECT_FALSE(AppOpenAdManager::Instance().holdsAd());
    ads_sdk::sdkFor(*app).setAppState(ads_sdk::AppState::Foreground);
    // A full second leaves room for a late load and display, so the missing line below is not just
    // a matter of timing.
    test::runSeconds(*app, 1);
    EXPECT_FALSE(log.contains("Displayed app open ad"));
}

}  // namespace
}  // namespace fh

namespace fh {
namespace {

// A rewarded showing pays its reward once and ends in one close, whatever the SDK does; after it the
// waterfall is back at High and the next showing pays again. Each row is one showing under a fault of
// the SDK's plan (or of the game: a scene reload, a second show press with the same handler).
TEST_F(ManagerTest, ARewardedShowingPaysOnceAndClosesOnceWhateverTheSdkDoes) {
    using ads_sdk::AdFault;
    // Selects both the unit that receives the faults and the pair of load and show calls the row
    // uses.
    enum class Format { Video, Interstitial };
    // OtherTierReport: after the close, the High unit's ad reports a reward too (the waterfall is back
    // at High, with no showing of its own).
    enum class Step { None, ReloadScene, ShowAgain, OtherTierReport };
    // Everything that varies between showings. `faults` is what the SDK does wrong, `step` is what
    // the game or another ad does meanwhile, and `rewards` is the payment expected from one
    // showing; the second showing of the row must pay the same.
    struct Row {
        std::string name;
        Format format;
        bool mediumTier;  // the High rewarded unit has no fill: the Medium one is shown
        std::vector<AdFault> faults;
        Step step;
        int rewards;
    };
    const std::vector<Row> rows{
        {"a clean showing", Format::Video, false, {}, Step::None, 1},
        {"duplicate reward callbacks", Format::Video, false, {AdFault::DuplicateReward}, Step::None, 1},
        {"duplicate reward callbacks at Medium",
         Format::Video,
         true,
         {AdFault::DuplicateReward},
         Step::None,
         1},
        {"reward after close", Format::Video, false, {AdFault::RewardAfterClose}, Step::None, 1},
        {"reward after close at Medium", Format::Video, true, {AdFault::RewardAfterClose}, Step::None, 1},
        {"close without reward", Format::Video, false, {AdFault::NoReward}, Step::None, 0},
        {"duplicate close", Format::Video, false, {AdFault::DuplicateClose}, Step::None, 1},
        {"duplicate close at Medium", Format::Video, true, {AdFault::DuplicateClose}, Step::None, 1},
        {"every handler bound twice", Format::Video, false, {AdFault::DoubleBinding}, Step::None, 1},
        {"every handler bound twice at Medium", Format::Video, true, {AdFault::DoubleBinding}, Step::None, 1},
        {"late and repeated reward, repeated close",
         Format::Video,
         true,
         {AdFault::RewardAfterClose, AdFault::DuplicateReward, AdFault::DuplicateClose},
         Step::None,
         1},
        {"a scene reload in between",
         Format::Video,
         false,
         {AdFault::RewardAfterClose},
         Step::ReloadScene,
         1},
        {"the same handler given to a second show", Format::Video, false, {}, Step::ShowAgain, 1},
        {"another tier's report after a Medium showing", Format::Video, true, {}, Step::OtherTierReport, 1},
        {"rewarded interstitial dismissed twice",
         Format::Interstitial,
         false,
         {AdFault::DuplicateClose},
         Step::None,
         1},
        {"rewarded interstitial bound twice",
         Format::Interstitial,
         false,
         {AdFault::DoubleBinding},
         Step::None,
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Tier flags, hooks and the callback slot must not carry over from the previous row, so
        // each row starts with a new app.
        TearDown();
        SetUp();
        // An empty scene for the reload step to go to. The manager is used again after that load,
        // so the row also depends on it outliving the scene change.
        app->registerScene("Elsewhere", [](App&) { return true; });
        // The faults must sit on the unit that will be presented. For a Medium row that is the
        // Medium unit, since High is refused and never shown.
        const std::string unit = r.format == Format::Interstitial ? "ADMOB_REWARDED_INTERSTITIAL_AD_ID"
                                 : r.mediumTier                   ? "ADMOB_REWARDED_AD_ID_Medium_ECPM"
                                                                  : "ADMOB_REWARDED_AD_ID_High_ECPM";
        AdPlan plan;
        plan.initLatency = 0.1;
        // Two refusals, because each row makes two showings and both start again at High; with
        // one, the second showing would come from High and miss the faults.
        if (r.mediumTier) plan.units["ADMOB_REWARDED_AD_ID_High_ECPM"] = {Fill::NoFill, Fill::NoFill};
        plan.faults[unit] = r.faults;
        auto& m = make(std::move(plan));
        ads_sdk::SdkSimulation& sdk = *ads_sdk::simulationFor(*app);
        test::runSeconds(*app, 6);  // started; the rewarded interstitial has loaded
        int rewards = 0;
        auto pay = [&rewards] { ++rewards; };
        // An ASSERT inside a lambda leaves only the lambda. That is why the callers check
        // `presentedAd()` again after every `show()`.
        auto show = [&] {
            if (r.format == Format::Video) {
                m.LoadRewardedVideo();
                test::runSeconds(*app, 1);
                ASSERT_TRUE(m.IsRewardedAdReady());
                ASSERT_EQ(M::RewardVideo_Medium_Ecpm, r.mediumTier);
                m.ShowRewardedVideo(pay);
            } else {
                ASSERT_TRUE(m.IsRewardedInterstitialAdReady());
                m.ShowRewardedInterstitialAd(pay);
            }
            test::runSeconds(*app, 0.1);
        };
        // Opened after the start-up run, so the counts below do not include the requests made
        // while the app was starting.
        LogCapture log;
        show();
        ASSERT_TRUE(sdk.presentedAd());
        // A second press while the ad is on screen hands in the same handler again; the one reward
        // must still be paid only once.
        if (r.step == Step::ShowAgain) m.ShowRewardedVideo(pay);
        std::string error;
        ASSERT_TRUE(sdk.userEarnsReward(error)) << error;
        // The row combines this with RewardAfterClose, so the reward is still on its way when the
        // scene changes and has to reach the player afterwards.
        if (r.step == Step::ReloadScene) {
            app->loadScene("Elsewhere");
            app->frame();
        }
        test::runSeconds(*app, 0.1);
        ASSERT_TRUE(sdk.userCloses(error)) << error;
        test::runSeconds(*app, 0.5);
        if (r.step == Step::OtherTierReport) {
            // After the close High is current again, so the tier check lets this report through.
            // Only the absence of a showing at High can stop a second payment. The frame between
            // the two calls makes them separate reports, not one batch.
            m.HandleRewardBasedVideoRewarded(ads_sdk::Reward{});
            app->frame();
            m.HandleRewardBasedVideoRewarded(ads_sdk::Reward{});
            test::runSeconds(*app, 0.1);
        }

        EXPECT_EQ(rewards, r.rewards);
        const auto lines = log.lines();
        // A video may close at High or Medium, and the two write different lines. `std::count`
        // compares whole lines, so `Closed` does not also match `Closed_H_Ecpm`, and the sum is
        // the number of closes.
        const std::vector<std::string> closeLines =
            r.format == Format::Interstitial
                ? std::vector<std::string>{"QZ >> Admob:riad:Closed"}
                : std::vector<std::string>{"QZ >> Admob:rad:Closed_H_Ecpm", "QZ >> Admob:rad:Closed"};
        long closes = 0;
        for (const std::string& c : closeLines)
            closes += std::count(lines.begin(), lines.end(), c);
        EXPECT_EQ(closes, 1) << "one close per showing";
        EXPECT_FALSE(sdk.presentedAd());
        if (r.format == Format::Video) {
            // Closing a rewarded video does not request the next one, which is why `show` loads
            // before every video showing.
            EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
            EXPECT_TRUE(M::RewardVideo_High_ECPM) << "a showing's close puts the waterfall back at High";
        } else {
            // The rewarded interstitial does reload by itself when dismissed. With a doubled
            // dismissal or doubled handlers, a second request here would mean the close was
            // handled twice.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "QZ >> Admob:riad:LoadRequest"), 1)
                << "one new request per dismissal";
        }

        // The next showing (the plan's faults apply to it too) pays once more.
        if (r.format == Format::Interstitial) test::runSeconds(*app, 1);
        // Measures the second showing on its own: where each pays once the count goes from 1 to 2,
        // and the difference is again 1.
        const int before = rewards;
        show();
        ASSERT_TRUE(sdk.presentedAd());
        ASSERT_TRUE(sdk.userEarnsReward(error)) << error;
        test::runSeconds(*app, 0.1);
        ASSERT_TRUE(sdk.userCloses(error)) << error;
        test::runSeconds(*app, 0.5);
        EXPECT_EQ(rewards - before, r.rewards);
    }
}

// The callback in the slot may start the next show, which fills the slot again: the running one
// lives to its end (the manager took it out before calling it), and the new one waits for its own ad.
TEST_F(ManagerTest, ARewardCallbackThatStartsTheNextShowRunsToItsEnd) {
    auto& m = make();
    ads_sdk::SdkSimulation& sdk = *ads_sdk::simulationFor(*app);
    test::runSeconds(*app, 2);
    m.LoadRewardedVideo();
    test::runSeconds(*app, 1);
    ASSERT_TRUE(m.IsRewardedAdReady());
    std::string paid;
    int next = 0;
    // Forty characters do not fit the small buffer of the common standard libraries, so `tag`
    // lives on the heap and belongs to this closure. It is read after the inner show has refilled
    // the slot; if that had destroyed the running closure, the append would read freed memory.
    m.ShowRewardedVideo([&m, &paid, &next, tag = std::string(40, 'r')] {
        m.ShowRewardedVideo([&next] { ++next; });
        paid += tag;
    });
    test::runSeconds(*app, 0.1);
    std::string error;
    ASSERT_TRUE(sdk.userEarnsReward(error)) << error;
    test::runSeconds(*app, 0.1);
    // The text appears exactly once, so the callback ran to its last statement and was not called
    // a second time.
    EXPECT_EQ(paid, std::string(40, 'r'));
    EXPECT_EQ(next, 0) << "the next show's reward is its own ad's";
    ASSERT_TRUE(sdk.userCloses(error)) << error;
    test::runSeconds(*app, 0.5);
    // Closing the first ad must not pay the second callback either. It stays in the slot for an ad
    // that this test never loads.
    EXPECT_EQ(next, 0);
}

}  // namespace
}  // namespace fh
