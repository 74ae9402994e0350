// The mediation interface: process-start values, the forwarders, and the two components that tie the
// medium banner to a panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsRegistration.h"
#include "ads/Constantss.h"
#include "ads/MediationHandler.h"
#include "ads/MediumBannerHandler.h"
#include "ads/ShowAd.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// The recorded and expected strings both rest on the codec's text form, so
// BannerPosition::BottomRight is logged as "BottomRight" and a call reads
// "ShowSmallBanner(BottomRight)".
std::string posName(BannerPosition p) {
    return FieldCodec<BannerPosition>::get(p);
}

// Records every interface call as "Name" or "Name(pos)".
class RecordingHandler : public MediationHandler {
public:
    // In call order, and appended to only through note(). Nothing clears it, so an expected list
    // has to account for every call since the component was added, including those another
    // component makes while it is being attached.
    std::vector<std::string> calls;

    // The comma operator runs note() first and then yields false, so each readiness query is
    // recorded and answers "not ready".
    bool IsRewardedAdReady() override { return note("IsRewardedAdReady"), false; }
    bool IsRewardedInterstitialAdReady() override { return note("IsRewardedInterstitialAdReady"), false; }
    bool IsMediumBannerReady() override { return note("IsMediumBannerReady"), false; }
    bool IsSmallBannerReady() override { return note("IsSmallBannerReady"), false; }
    bool IsSmallAdaptiveBannerReady() override { return note("IsSmallAdaptiveBannerReady"), false; }
    bool IsSmallSmartBannerReady() override { return note("IsSmallSmartBannerReady"), false; }
    bool IsVideoAdReady() override { return note("IsVideoAdReady"), false; }
    bool IsInterstitialAdReady() override { return note("IsInterstitialAdReady"), false; }
    void LoadSmallBanner() override { note("LoadSmallBanner"); }
    void LoadMediumBanner() override { note("LoadMediumBanner"); }
    void LoadSmallAdaptiveBanner() override { note("LoadSmallAdaptiveBanner"); }
    void LoadInterstitial() override { note("LoadInterstitial"); }
    void LoadVideo() override { note("LoadVideo"); }
    void LoadRewardedVideo() override { note("LoadRewardedVideo"); }
    void ShowInterstitial() override { note("ShowInterstitial"); }
    void ShowVideo() override { note("ShowVideo"); }
    void ShowSmallBanner(BannerPosition p) override { note("ShowSmallBanner(" + posName(p) + ")"); }
    void ShowSmallAdaptiveBanner(BannerPosition p) override {
        note("ShowSmallAdaptiveBanner(" + posName(p) + ")");
    }
    void ShowSmallSmartBanner(BannerPosition p) override { note("ShowSmallSmartBanner(" + posName(p) + ")"); }
    void ShowMediumBanner(BannerPosition p) override { note("ShowMediumBanner(" + posName(p) + ")"); }
    void HideSmallBannerEvent() override { note("HideSmallBannerEvent"); }
    void HideSmallAdaptiveBannerEvent() override { note("HideSmallAdaptiveBannerEvent"); }
    void HideSmallSmartBannerEvent() override { note("HideSmallSmartBannerEvent"); }
    void HideMediumBannerEvent() override { note("HideMediumBannerEvent"); }
    // The call is recorded before the reward runs, and the reward runs inside the call instead of
    // on a later frame. The script test below relies on that when it reads the reward straight
    // after one step.
    void ShowRewardedVideo(RewardUserDelegate d) override {
        note("ShowRewardedVideo");
        if (d) d();
    }
    // Both callbacks run before this returns, the reward first and the close callback second;
    // either may be empty and is then skipped.
    void ShowRewardedVideoWithClose(RewardUserDelegate d, RewardUserDelegate gone) override {
        note("ShowRewardedVideoWithClose");
        if (d) d();
        if (gone) gone();
    }
    void ShowRewardedInterstitialAd(RewardUserDelegate d) override {
        note("ShowRewardedInterstitialAd");
        if (d) d();
    }

private:
    void note(std::string s) { calls.push_back(std::move(s)); }
};

// The statuses are static and shared by the whole process, so this holds only while no test that
// ran earlier in the same process has changed them.
TEST(MediationHandler, ProcessStartValues) {
    // Nothing in this test binary writes the statuses before this point.
    for (AdLoadingStatus s :
         {MediationHandler::iAdStatus, MediationHandler::smallBannerStatus,
          MediationHandler::smallAdaptiveBannerStatus, MediationHandler::smallSmartBannerStatus,
          MediationHandler::mediumBannerStatus, MediationHandler::vAdStatus, MediationHandler::rAdStatus,
          MediationHandler::riAdStatus})
        EXPECT_EQ(s, AdLoadingStatus::NotLoaded);
    // The remote config status is text, hence the comparison with "1" and not with a number. Of
    // the three flags below, showInterstitial is the one that starts out true.
    EXPECT_EQ(Constantss::adsRemoteConfigStatus, "1");
    EXPECT_FALSE(Constantss::isAdPlaying);
    EXPECT_FALSE(Constantss::isGamePaused);
    EXPECT_TRUE(Constantss::showInterstitial);
}

// The casts pin the numbers themselves: inserting or reordering an enumerator fails here even
// though code that uses the names would still compile. The last check covers the text form, which
// scripts and the recorded calls use.
TEST(MediationHandler, EnumValuesAreTheSdkCodes) {
    EXPECT_EQ(static_cast<int>(AdLoadingStatus::NoInventory), 3);
    EXPECT_EQ(static_cast<int>(AdType::Ad), 1);
    EXPECT_EQ(static_cast<int>(BannerPosition::BottomLeft), 4);
    EXPECT_EQ(static_cast<int>(BannerPosition::BottomRight), 5);
    EXPECT_EQ(static_cast<int>(BannerPosition::Center), 6);
    EXPECT_EQ(posName(BannerPosition::TopRight), "TopRight");
}

// The recorder does not override these five forwarders, so an entry can appear only if the
// inherited one reaches the virtual operation. Comparing the whole list also shows that each makes
// a single call and passes the position on unchanged.
TEST(MediationHandler, ForwardersCallTheirVirtualOperation) {
    auto app = test::makeApp();
    auto& h = app->createObject("ads").addComponent<RecordingHandler>();
    h.ShowSbanner(BannerPosition::BottomRight);
    h.ShowMbanner(BannerPosition::BottomRight);
    h.hideSmallBanner();
    h.HideSmallAdaptiveBanner();
    h.hideMediumBanner();
    EXPECT_EQ(h.calls, (std::vector<std::string>{"ShowSmallBanner(BottomRight)",
                                                 "ShowMediumBanner(BottomRight)", "HideSmallBannerEvent",
                                                 "HideSmallAdaptiveBannerEvent", "HideMediumBannerEvent"}));
}

TEST(MediumBannerHandler, BannerFollowsThePanel) {
    auto app = test::makeApp();
    // The handler has to exist before the panel's component is added, because the lookup is
    // checked right after addComponent, with no frame run in between.
    auto& h = app->createObject("ads").addComponent<RecordingHandler>();
    GameObject& panel = app->createObject("Panel");
    auto& mbh = panel.addComponent<MediumBannerHandler>();
    EXPECT_EQ(mbh.mediationHandler, &h);
    panel.setActive(false);
    panel.setActive(true);
    // Three entries for three changes: adding the component to the active panel shows the banner,
    // deactivating hides it, and activating again shows it, each time at BottomLeft.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"ShowMediumBanner(BottomLeft)", "HideMediumBannerEvent",
                                                 "ShowMediumBanner(BottomLeft)"}));
}

// No object carries a handler here, so the lookup leaves the pointer null. Attaching, deactivating
// and activating all take the path without a handler, and getting to the final check without a
// crash is part of the test.
TEST(MediumBannerHandler, WithoutHandlerDoesNothing) {
    auto app = test::makeApp();
    GameObject& panel = app->createObject("Panel");
    auto& mbh = panel.addComponent<MediumBannerHandler>();
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(mbh.mediationHandler, nullptr);
}

TEST(ShowAd, HidesOnlyOnLaterActivations) {
    auto app = test::makeApp();
    auto& h = app->createObject("ads").addComponent<RecordingHandler>();
    GameObject& panel = app->createObject("Panel");
    auto& showAd = panel.addComponent<ShowAd>();
    // Unlike MediumBannerHandler, this component is given a frame before its pointer is checked,
    // and the panel is toggled only after that.
    app->frame();  // start: the lookup
    EXPECT_EQ(showAd.ads_shows, &h);
    // The panel was already active when the component was added, and neither that activation nor
    // the first frame may hide the banner.
    EXPECT_TRUE(h.calls.empty());
    panel.setActive(false);
    panel.setActive(true);
    panel.setActive(false);
    panel.setActive(true);
    // Two off/on rounds give two entries: one for each activation and none for the deactivations.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"HideMediumBannerEvent", "HideMediumBannerEvent"}));
}

TEST(MediationHandler, ScriptsReachStatusesAndOperations) {
    auto app = test::makeApp();
    // Types and commands are registered separately: the first on the app's registry, the second on
    // the runner. Both are in place before the text that names them is loaded.
    registerAdsTypes(app->registry());
    auto& h = app->createObject("ads").addComponent<RecordingHandler>();
    ScriptRunner runner(*app);
    registerAdsCommands(runner);
    // The expect lines read process-wide values, so like the first test they need those to be
    // still at their starting state. The call lines reach the recorder through the base class name
    // MediationHandler.
    runner.loadText(
        "expect MediationHandler.iAdStatus NotLoaded\n"
        "expect MediationHandler.AdTypes NoAd\n"
        "expect Constantss.adsRemoteConfigStatus 1\n"
        "call MediationHandler.ShowMbanner BottomRight\n"
        "call MediationHandler.ShowRewardedVideo rewards\n");
    // Set up before step(), because the reward line is logged while the script runs.
    LogCapture log;
    runner.step();
    EXPECT_EQ(app->exitCode(), 0);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"ShowMediumBanner(BottomRight)", "ShowRewardedVideo"}));
    EXPECT_TRUE(log.contains("Reward callback: rewards"));
    // The script's argument "rewards" names both the logged callback and the preference it raises.
    // The recorder pays once, at once, so the stored value is 1 as soon as the step ends.
    EXPECT_EQ(prefsFor(*app).getInt("rewards"), 1);
}

}  // namespace
}  // namespace fh
