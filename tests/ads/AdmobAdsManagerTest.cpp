// The ad manager on the simulated SDK, driven frame by frame: the start-up decisions, the hand-off of
// SDK events to the main thread, tier gating of late events, and the rewarded and video rules that the
// headless scripts do not reach.
#include <gtest/gtest.h>

#include <thread>

#include "ads/AdmobAdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenCalling.h"
#include "ads/Constantss.h"
#include "ads/PreferenceManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using ads_sdk::AdPlan;
using ads_sdk::Fill;
using M = AdmobAdsManager;

AdsSettings shippedSettings() {
    std::string error;
    auto s = loadAdsSettings(std::filesystem::path(FH_CONTENT_DIR) / "ads.json", error);
    EXPECT_TRUE(s) << error;
    return s.value_or(AdsSettings{});
}

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdmobAdsManager::resetForTests();
        Constantss::resetForTests();
        AppOpenAdManager::Instance().resetForTests();
        app = test::makeApp();
        app->setDevice(std::make_unique<Device>());
    }
    void TearDown() override {
        app.reset();
        AdmobAdsManager::resetForTests();
        Constantss::resetForTests();
        AppOpenAdManager::Instance().resetForTests();
    }

    AdmobAdsManager& make(AdPlan plan = AdPlan::fillEverything(), bool testAds = true) {
        app->setService<ads_sdk::AdsSdk>(ads_sdk::AdsSdk::create(*app, std::move(plan)));
        AdsSettings s = shippedSettings();
        App::BuildScope scope(*app);
        auto& m = app->createObject("AdmobAdsManager").addComponent<AdmobAdsManager>();
        m.enableTestAds = testAds;
        m.AndroidAdmob_ID = s.AndroidAdmob_ID;
        m.IosAndroid_ID = s.IosAndroid_ID;
        m.TestAdmob_ID = s.TestAdmob_ID;
        return m;
    }

    static AdPlan planWith(std::map<std::string, std::vector<Fill>> units, Fill byDefault = Fill::Fill) {
        AdPlan p;
        p.units = std::move(units);
        p.defaultFill = byDefault;
        return p;
    }

    std::unique_ptr<App> app;
};

TEST_F(ManagerTest, StoredRemoveAdsIsReadOnceAtCreation) {
    struct Case {
        std::optional<int> stored;
        bool removed;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        TearDown();
        SetUp();
        if (c.stored) app->prefs().setInt("RemoveAds", *c.stored);
        auto& m = make();
        EXPECT_EQ(m.removeAds, c.removed) << (c.stored ? std::to_string(*c.stored) : "absent");
        EXPECT_EQ(PreferenceManager::GetAdsStatus(), !c.removed);
        // Writing the flag takes effect only when a manager is next created.
        PreferenceManager::SetAdsStatus(app->prefs(), c.removed ? 0 : 1);
        EXPECT_EQ(PreferenceManager::GetAdsStatus(), !c.removed);
        EXPECT_EQ(app->prefs().getInt("RemoveAds"), c.removed ? 0 : 1);
    }
}

TEST_F(ManagerTest, IdSetFollowsEnableTestAds) {
    const AdsSettings s = shippedSettings();
    for (bool testAds : {true, false}) {
        TearDown();
        SetUp();
        auto& m = make(AdPlan::fillEverything(), testAds);
        test::runSeconds(*app, 1);
        const AdmobId& expected = testAds ? s.TestAdmob_ID : s.AndroidAdmob_ID;
        ASSERT_TRUE(m.interstitial);
        EXPECT_EQ(m.interstitial->unitId(), expected.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
        EXPECT_EQ(m.rewardBasedVideoLowEcpm->unitId(), expected.ADMOB_REWARDED_AD_ID_Low_ECPM);
        EXPECT_EQ(m.ADMOB_ID.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM, expected.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM);
        EXPECT_NE(m.ADMOB_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM, s.IosAndroid_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM);
    }
}

TEST_F(ManagerTest, HandlersOnTheSdkThreadOnlyQueueWork) {
    auto& m = make();
    test::runSeconds(*app, 1);
    ASSERT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    ASSERT_TRUE(M::mediumECPM.empty());
    // A no fill of the High interstitial, reported from another thread: nothing changes until the
    // frame drains the queue.
    std::thread sdkSide([&] { m.HandleOnAdFailedToLoad(ads_sdk::AdFailedToLoadEventArgs{}); });
    sdkSide.join();
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    EXPECT_TRUE(M::Interstitial_High);
    LogCapture log;
    app->frame();
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NoInventory);
    EXPECT_TRUE(M::Interstitial_Medium);
    EXPECT_FALSE(M::Interstitial_High);
    EXPECT_TRUE(log.contains("QZ >> Admob:iad:NoInventory_H_Ecpm :: AdFailedToLoadEventArgs"));
    // The Medium hook was empty (the High fill took its subscription back): nothing is requested.
    EXPECT_FALSE(log.contains("QZ >> Admob:iad:LoadRequest_M_Ecpm"));
}

TEST_F(ManagerTest, LateEventsOfAnotherTierChangeNothing) {
    auto& m = make();
    test::runSeconds(*app, 1);
    ASSERT_TRUE(M::MediumBanner_High_Ecpm);
    LogCapture log;
    // Medium and Low events while High is current, for each banner format and the interstitial.
    std::thread sdkSide([&] {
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
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(M::MediumBanner_High_Ecpm);
    EXPECT_TRUE(M::isMediumBannerLoaded);
    EXPECT_EQ(MediationHandler::smallAdaptiveBannerStatus, AdLoadingStatus::Loaded);
    EXPECT_TRUE(M::Interstitial_High);
}

TEST_F(ManagerTest, SlowInitialisationSkipsTheRewardedInterstitial) {
    AdPlan plan;
    plan.initLatency = 6;
    make(std::move(plan));
    LogCapture log;
    test::runSeconds(*app, 5.1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Rewarded Interstitial Loading...False_ ! _ NotLoaded _ ! _ Ad",
                               "QZ >> Returning from Loading Rewarded Interstitial",
                               "QZ >> The Value of IsRewardedInterstitialAdReady is: False",
                           }));
    test::runSeconds(*app, 2);
    EXPECT_TRUE(log.contains("QZ >> Admob:Initialized"));
    EXPECT_FALSE(log.contains("QZ >> Admob:riad:LoadRequest"));
    EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
}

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
    ASSERT_TRUE(ads_sdk::sdkFor(*app).userCloses(error)) << error;
    test::runSeconds(*app, 0.5);
    EXPECT_EQ(video, 0);
    EXPECT_EQ(interstitialReward, 1);
}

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
    ASSERT_FALSE(ads_sdk::sdkFor(*app).presentedAd());
    m.ShowRewardedInterstitialAd([&] { ++rewards; });
    test::runSeconds(*app, 0.1);
    ASSERT_TRUE(ads_sdk::sdkFor(*app).presentedAd());
    EXPECT_EQ(ads_sdk::sdkFor(*app).presentedAd()->formatWord, "rewardedInterstitial");
    EXPECT_EQ(rewards, 0);
}

TEST_F(ManagerTest, RewardedInterstitialThatFailsToPresentStaysLoaded) {
    AdPlan plan;
    plan.initLatency = 0.1;
    plan.showFails = {"ADMOB_REWARDED_INTERSTITIAL_AD_ID"};
    auto& m = make(std::move(plan));
    test::runSeconds(*app, 6);
    ASSERT_TRUE(m.IsRewardedInterstitialAdReady());
    auto first = m.rewardedInterstitialAd;
    LogCapture log;
    m.ShowRewardedInterstitialAd(nullptr);
    test::runSeconds(*app, 0.1);
    EXPECT_TRUE(log.contains("Rewarded interstitial ad has failed to present."));
    EXPECT_TRUE(log.contains("QZ >> Admob:riad:FailedToShow"));
    EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_TRUE(m.IsRewardedInterstitialAdReady());
    EXPECT_EQ(m.rewardedInterstitialAd, first);
}

TEST_F(ManagerTest, RewardedNoFillAtEveryTierRenewsLowAndReturnsToHigh) {
    auto& m = make(planWith({{"ADMOB_REWARDED_AD_ID_High_ECPM", {Fill::NoFill}},
                             {"ADMOB_REWARDED_AD_ID_Medium_ECPM", {Fill::NoFill}},
                             {"ADMOB_REWARDED_AD_ID_Low_ECPM", {Fill::NoFill}}}));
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
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NoInventory);
}

TEST_F(ManagerTest, VideoTierOnlyMovesDownAndCloseRequestsNothing) {
    auto& m = make(planWith({{"ADMOB_VIDEO_AD_ID_HIGH_ECPM", {Fill::NoFill}}}));
    test::runSeconds(*app, 1);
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
    EXPECT_TRUE(Constantss::isAdPlaying);
    std::string error;
    ASSERT_TRUE(ads_sdk::sdkFor(*app).userCloses(error)) << error;
    test::runSeconds(*app, 1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:vad:ShowCall_M_Ecpm",
                                                     "QZ >> Admob:vad:WillDisplay_M_Ecpm",
                                                     "QZ >> Admob:vad:Displayed", "QZ >> Admob:vad:Closed"}));
    EXPECT_TRUE(M::Video_Medium_Ecpm);
    EXPECT_FALSE(Constantss::isAdPlaying);
    EXPECT_EQ(MediationHandler::vAdStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(ManagerTest, BannerShowsActOnTheViewLoadedOrNot) {
    auto& m = make();
    LogCapture log;
    // Before the SDK is ready a show does nothing at all.
    m.ShowMediumBanner(BannerPosition::BottomRight);
    EXPECT_TRUE(log.lines().empty());
    // Just after the first request, before its answer: the hidden High view is made visible.
    test::runSeconds(*app, 0.55);
    ASSERT_TRUE(m.MediumBannerHighEcpm);
    ASSERT_FALSE(m.MediumBannerHighEcpm->filled());
    m.ShowMediumBanner(BannerPosition::BottomRight);
    EXPECT_TRUE(m.MediumBannerHighEcpm->visible());
    EXPECT_EQ(m.MediumBannerHighEcpm->position(), ads_sdk::AdPosition::BottomRight);
    // The small banner is created at the top; a show moves it.
    test::runSeconds(*app, 0.5);
    log.clear();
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

TEST_F(ManagerTest, SmartBannerIsRequestedOnlyFromLowWithoutAView) {
    auto& m = make(planWith({}, Fill::Fill));
    test::runSeconds(*app, 1);
    LogCapture log;
    m.ShowSmallSmartBanner(BannerPosition::Top);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"QZ >> Admob:smallSmartBanner:ShowCall_H_Ecpm"}));
    EXPECT_FALSE(m.SmallSmartBannerHighEcpm);
    M::SmallSmartBanner_High_Ecpm = false;
    M::SmallSmartBanner_Low_Ecpm = true;
    log.clear();
    m.ShowSmallSmartBanner(BannerPosition::Bottom);
    test::runSeconds(*app, 0.5);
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

TEST_F(ManagerTest, AppOpenAdsIgnoreTheAdSwitches) {
    app->prefs().setInt("RemoveAds", 1);
    app->device().setSystemMemorySize(512);
    AppOpenAdManager::AD_UNIT_ID = shippedSettings().AD_UNIT_ID;
    auto& m = make();
    {
        App::BuildScope scope(*app);
        app->createObject("AppOpenCalling").addComponent<AppOpenCalling>();
    }
    test::runSeconds(*app, 1);
    ASSERT_EQ(m.AdTypes, AdType::NoAd);
    EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    LogCapture log;
    ads_sdk::sdkFor(*app).setAppState(ads_sdk::AppState::Foreground);
    test::runSeconds(*app, 0.1);
    EXPECT_TRUE(log.contains("App State is Foreground"));
    EXPECT_TRUE(log.contains("Displayed app open ad"));
    EXPECT_TRUE(AppOpenAdManager::Instance().isShowingAd());
}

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
    for (const std::string& l : log.lines())
        failedLine = failedLine || l.rfind("Failed to load the ad. (reason: ", 0) == 0;
    EXPECT_TRUE(failedLine);
    EXPECT_FALSE(AppOpenAdManager::Instance().holdsAd());
    ads_sdk::sdkFor(*app).setAppState(ads_sdk::AppState::Foreground);
    test::runSeconds(*app, 1);
    EXPECT_FALSE(log.contains("Displayed app open ad"));
}

}  // namespace
}  // namespace fh
