// The weapon shop as the menu's gun-selection panel, built by its own builder in a stand-in menu and
// driven through its on-screen buttons: the first-play grant, browsing, buying, the popups over the
// main canvas, free cash for a rewarded video, and the gun the level then gives the player.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ads/AdmobAdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AppOpenAdManager.h"
#include "ads/Constantss.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/NullDevice.h"
#include "platform/kit/WeaponSet.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sound/SoundPlayer.h"
#include "progress/FreeCash.h"
#include "progress/PrefsManager.h"
#include "progress/WeaponSelection.h"
#include "progress/WeaponStatus.h"
#include "scenes/GameRegistration.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponShopPanel.h"
#include "support/RecordingAds.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// The menu's side of the panel: counts the presses of the two buttons that leave the shop.
class MenuStandIn : public Component {
public:
    int plays = 0, backs = 0;
    void OnClickGunSelectionPlay() { ++plays; }
    void OnClickGunSelectionBack() { ++backs; }
};

// Reads the whole file in binary, so that two readings can be compared byte for byte. A file that
// cannot be opened reads as an empty string.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One run of the game with the shop in a menu, on a preference file that outlives the run, so that
// a second Shop on the same folder is the next launch. The shipped guns: 0 Pump Shotgun 3000, 1 the
// starting Hunting Rifle, 2 Carbine 12000, 3 Scoped Marksman 16000.
class Shop {
public:
    // The callbacks run at different moments. `before` edits the stored preferences, which are
    // flushed before any shop object exists, so the shop meets them as if an earlier run had left
    // them. `alsoBuild` adds further objects inside the build scope, ahead of the panel.
    explicit Shop(const std::filesystem::path& dir, std::function<void(PreferenceStore&)> before = {},
                  bool withVideo = false, std::function<void(App&)> alsoBuild = {}) {
        AppConfig config;
        config.contentDir = FH_CONTENT_DIR;
        app = std::make_unique<App>(config);
        registerGame(*app);
        // MenuStandIn lives in this test's unnamed namespace, so registerGame cannot know it. It
        // is registered by hand, before addComponent below makes one.
        app->registry().add<MenuStandIn>("MenuStandIn", [](TypeBuilder<MenuStandIn>& t) {
            t.op("OnClickGunSelectionPlay", &MenuStandIn::OnClickGunSelectionPlay);
            t.op("OnClickGunSelectionBack", &MenuStandIn::OnClickGunSelectionBack);
        });
        prefsFile = dir / "prefs.sqlite";
        setPrefs(*app, std::make_unique<PreferenceStore>(prefsFile));
        if (before) {
            before(prefsFor(*app));
            prefsFor(*app).flush();
        }
        // The scope lasts to the end of the constructor, so the ads, the extra objects and the
        // panel are all built within the same one.
        App::BuildScope scope(*app);
        if (withVideo) video = &app->createObject("Ads").addComponent<test::RecordingAds>();
        if (alsoBuild) alsoBuild(*app);
        GameObject& root = ui::canvas(*app, "UI_gamesm");
        mainCanvas = &root.addComponent<CanvasGroup>();
        menu = &root.addComponent<MenuStandIn>();
        panel = &app->createObject("gunSelection", &root);
        panel->addComponent<RectTransform>().stretch();
        // Switched off before the shop is built into it, so that the shop opens only when a test
        // calls open(). A test can therefore start a log capture between building and opening.
        panel->setActive(false);
        EXPECT_TRUE(checkWeaponShopData(*app));
        buildWeaponShopPanel(*app, *panel, *menu, *mainCanvas);
    }
    // The static instance pointer outlives the app, so it is cleared by hand or the next Shop
    // would start with a pointer to a dead component. The app is reset explicitly because members
    // are otherwise destroyed only after this body, when the pointer would already be cleared.
    ~Shop() {
        app.reset();
        WeaponSelection::instance = nullptr;
    }

    // The menu shows the panel; the shop shows its gun at the next frame.
    void open() {
        panel->setActive(true);
        app->frame();
    }
    WeaponSelection& shop() { return *panel->getComponent<WeaponSelection>(); }
    // Has to find hidden objects as well, since shown() is asked about popups that are closed.
    GameObject& object(const std::string& path) {
        GameObject* o = app->findObject(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    GameObject& gun(int id) { return object("UI_gamesm/gunSelection/Guns/Gun" + std::to_string(id)); }
    // Looks at the parents too: a page inside a closed popup reads as hidden even when the page
    // itself is still switched on.
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    // A part counts only while its gun is the one on display, so ask about the gun being browsed;
    // for the others the answer is false.
    bool gunPart(int id, const char* part) { return gun(id).child(part)->activeInHierarchy(); }
    // A finger on the button: false when it could not be pressed.
    bool press(const std::string& path) { return object(path).getComponent<Button>()->click(); }
    bool pressOnGun(int id, const char* button) {
        return press("UI_gamesm/gunSelection/Guns/Gun" + std::to_string(id) + "/" + button);
    }
    // Returns -1 both when no gun is visible and when several are, so comparing the result with an
    // id also proves that exactly one is on display. With guns 0 and 3 both visible, count is 2
    // and the result is -1.
    int shownGun() {
        int shownId = -1, count = 0;
        for (GameObject* g : shop().guns)
            if (g->activeInHierarchy()) shownId = g->getComponent<WeaponStatus>()->gunID, ++count;
        return count == 1 ? shownId : -1;
    }
    // The stored amount, which can be read straight after a press; cashShown() reads the label
    // instead.
    int cash() { return prefsFor(*app).getInt("PlayerTotalCash"); }
    // Runs a frame first so that the label catches up with the store. The call therefore moves the
    // game on, which matters where a test counts frames.
    std::string cashShown() {
        app->frame();
        return shop().totalCash->text;
    }

    // Owns every object of the run. The raw pointers below point into it and are good only until
    // it is reset; `video` stays null unless the Shop was made with `withVideo`.
    std::unique_ptr<App> app;
    std::filesystem::path prefsFile;
    CanvasGroup* mainCanvas = nullptr;
    MenuStandIn* menu = nullptr;
    GameObject* panel = nullptr;
    test::RecordingAds* video = nullptr;
};

// The popups stand under a root of their own, not under UI_gamesm, so their buttons still answer
// while the main canvas is blocked.
const std::string kBuyPopup = "WeaponShopPopups/BuyPopup";
const std::string kPoorPopup = "WeaponShopPopups/NotEnoughCashPopup";
const std::string kFreePopup = "WeaponShopPopups/FreeCashPopup";

TEST(WeaponShop, TheFirstOpeningGrantsTheStartAndNoLaterOneGrantsMore) {
    test::TempDir dir;
    {
        // The inner braces end this run, and with it its preference store, before the second Shop
        // opens the same file.
        Shop s(dir.path());
        s.open();
        EXPECT_EQ(s.cashShown(), "10000");
        EXPECT_EQ(s.shownGun(), 1);
        EXPECT_TRUE(s.gunPart(1, "Play"));
        EXPECT_FALSE(s.gunPart(1, "Buy"));
        EXPECT_FALSE(s.gunPart(1, "PricePanel"));
        PreferenceStore& p = prefsFor(*s.app);
        EXPECT_EQ(p.describe("SetGun1Status"), "Unlocked");
        EXPECT_EQ(p.describe("CurrentLevel0Status"), "Unlocked");
        EXPECT_EQ(p.describe("CurrentLevel"), "0");
        EXPECT_EQ(p.describe("SelectedGun"), "1");
        // Later tests store this same value up front to start without the grant.
        EXPECT_EQ(p.describe("FirstTimePlayer"), "No");
        // A gun that is not owned has no status key at all, rather than a key with some locked
        // value.
        EXPECT_EQ(p.describe("SetGun0Status"), "absent");
        // Leaving and coming back in the same run grants nothing either.
        p.setInt("PlayerTotalCash", 700);
        // 700 was chosen apart from the grant's 10000, so a repeated grant would show whether it
        // replaced the cash or added to it.
        s.panel->setActive(false);
        s.open();
        EXPECT_EQ(s.cashShown(), "700");
    }
    // The next launch: the grant's writes were on the device, and it is not made again.
    Shop again(dir.path(), [](PreferenceStore& p) { p.setInt("CurrentLevel", 3); });
    again.open();
    EXPECT_EQ(again.cashShown(), "700");
    // The grant writes 0 here, so the 3 stored before the opening shows that the grant did not run
    // in this launch.
    EXPECT_EQ(prefsFor(*again.app).describe("CurrentLevel"), "3");
}

TEST(WeaponShop, BuyingAtThePriceOrOneShortOfIt) {
    struct Case {
        const char* name;
        int cash;
        bool bought;
        int cashAfter;
    };
    for (const Case& c :
         {Case{"cash equal to the price", 3000, true, 0}, Case{"one below the price", 2999, false, 2999}}) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        Shop s(dir.path(), [&](PreferenceStore& p) {
            // Keeps the grant from touching the cash under test. Gun 0 gets no status, so it is
            // unowned, and SelectedGun opens the shop directly on it.
            p.setString("FirstTimePlayer", "No");
            p.setInt("PlayerTotalCash", c.cash);
            p.setString("SetGun1Status", "Unlocked");
            p.setInt("SelectedGun", 0);
        });
        s.open();
        ASSERT_EQ(s.shownGun(), 0);
        EXPECT_TRUE(s.gunPart(0, "Buy"));
        EXPECT_TRUE(s.gunPart(0, "PricePanel"));
        EXPECT_EQ(s.gun(0).find("PricePanel/Price")->getComponent<Text>()->text, "3000");
        // Buy can be pressed even when the cash falls short; which popup opens is what tells the
        // two cases apart.
        ASSERT_TRUE(s.pressOnGun(0, "Buy"));
        EXPECT_EQ(s.shown(kBuyPopup), c.bought);
        EXPECT_EQ(s.shown(kPoorPopup), !c.bought);
        // The popup is modal: nothing of the menu's canvas answers until it closes.
        EXPECT_FALSE(s.mainCanvas->interactable);
        // click() reports false for a button on a blocked canvas. The count of one Back press at
        // the end of the loop confirms that this press never reached the menu.
        EXPECT_FALSE(s.press("UI_gamesm/gunSelection/Back"));
        EXPECT_FALSE(s.pressOnGun(0, "Next"));
        if (c.bought)
            ASSERT_TRUE(s.press(kBuyPopup + "/Box/Yes"));
        else
            ASSERT_TRUE(s.press(kPoorPopup + "/Box/OK"));
        EXPECT_TRUE(s.mainCanvas->interactable);
        EXPECT_FALSE(s.shown(kBuyPopup));
        EXPECT_FALSE(s.shown(kPoorPopup));
        // With 3000 the price leaves 3000 - 3000 = 0 and the gun is unlocked. With 2999 nothing is
        // taken and no status is written, so Buy stays on offer.
        EXPECT_EQ(s.cash(), c.cashAfter);
        EXPECT_EQ(s.cashShown(), std::to_string(c.cashAfter));
        EXPECT_EQ(prefsFor(*s.app).describe("SetGun0Status"), c.bought ? "Unlocked" : "absent");
        EXPECT_EQ(s.gunPart(0, "Play"), c.bought);
        EXPECT_EQ(s.gunPart(0, "Buy"), !c.bought);
        EXPECT_TRUE(s.press("UI_gamesm/gunSelection/Back"));
        EXPECT_EQ(s.menu->backs, 1);
    }
}

TEST(WeaponShop, ConfirmingWhenTheCashNoLongerCoversThePriceChargesNothing) {
    test::TempDir dir;
    Shop s(dir.path());
    s.open();
    ASSERT_TRUE(s.pressOnGun(1, "Previous"));
    ASSERT_TRUE(s.pressOnGun(0, "Buy"));
    // Written behind the open popup: the 10000 of the grant covered the price of 3000 when Buy was
    // pressed, but 2999 does not. Yes has to compare again instead of relying on the check made at
    // Buy.
    prefsFor(*s.app).setInt("PlayerTotalCash", 2999);  // spent elsewhere while the popup was open
    ASSERT_TRUE(s.press(kBuyPopup + "/Box/Yes"));
    EXPECT_EQ(s.cash(), 2999);
    EXPECT_EQ(prefsFor(*s.app).describe("SetGun0Status"), "absent");
    // One popup takes the other's place, so closing the first must not leave the canvas below
    // answering.
    EXPECT_FALSE(s.shown(kBuyPopup));
    EXPECT_TRUE(s.shown(kPoorPopup));
    EXPECT_FALSE(s.mainCanvas->interactable) << "the not-enough-cash popup is open";
}

TEST(WeaponShop, CancellingThePurchaseWritesNothing) {
    test::TempDir dir;
    Shop s(dir.path());
    s.open();
    ASSERT_TRUE(s.pressOnGun(1, "Previous"));
    ASSERT_EQ(s.shownGun(), 0);
    // Taken after browsing, because browsing stores SelectedGun itself. Only Buy, No and one frame
    // lie between this reading and the one it is compared with.
    const std::string before = readBytes(s.prefsFile);
    ASSERT_TRUE(s.pressOnGun(0, "Buy"));
    ASSERT_TRUE(s.shown(kBuyPopup));
    ASSERT_TRUE(s.press(kBuyPopup + "/Box/No"));
    // A write put off until the next frame would be caught by the comparison too.
    s.app->frame();
    EXPECT_FALSE(s.shown(kBuyPopup));
    EXPECT_TRUE(s.mainCanvas->interactable);
    EXPECT_EQ(readBytes(s.prefsFile), before);
    EXPECT_EQ(s.cash(), 10000);
    EXPECT_EQ(prefsFor(*s.app).describe("SetGun0Status"), "absent");
    EXPECT_TRUE(s.gunPart(0, "Buy"));
}

TEST(WeaponShop, ADoubleTapOnBuyOrYesChargesOnce) {
    test::TempDir dir;
    Shop s(dir.path());
    s.open();
    ASSERT_TRUE(s.pressOnGun(1, "Previous"));
    ASSERT_EQ(s.shownGun(), 0);
    ASSERT_TRUE(s.pressOnGun(0, "Buy"));
    EXPECT_FALSE(s.pressOnGun(0, "Buy")) << "the popup has the canvas below it blocked";
    ASSERT_TRUE(s.press(kBuyPopup + "/Box/Yes"));
    EXPECT_FALSE(s.press(kBuyPopup + "/Box/Yes")) << "the popup is gone";
    // However a second confirmation arrives, in this frame or the next, it finds the purchase made.
    s.shop().OnClickYes();
    s.app->frame();
    // Calling the handlers directly goes round the buttons, which no longer offer the purchase, so
    // it is the handlers' own checks that must hold.
    s.shop().OnClickBuy();
    s.shop().OnClickYes();
    EXPECT_FALSE(s.shown(kBuyPopup)) << "an owned gun is not offered again";
    // One charge: 10000 - 3000 = 7000. A second would have left 4000.
    EXPECT_EQ(s.cash(), 7000);
    // OnClickBuy on an owned gun opens nothing, so it must not leave the canvas blocked with no
    // popup there to release it.
    EXPECT_TRUE(s.mainCanvas->interactable);
    ASSERT_TRUE(s.pressOnGun(0, "Play"));
    EXPECT_EQ(s.menu->plays, 1);
}

TEST(WeaponShop, BrowsingGoesRoundAndTheNextVisitOpensOnTheGunLastShown) {
    test::TempDir dir;
    {
        Shop s(dir.path());
        s.open();
        // From gun 1 the path is 2, 3, round to 0, and back round to 3, so the wrap is crossed in
        // both directions.
        ASSERT_TRUE(s.pressOnGun(1, "Next"));
        ASSERT_TRUE(s.pressOnGun(2, "Next"));
        EXPECT_EQ(s.shownGun(), 3);
        ASSERT_TRUE(s.pressOnGun(3, "Next"));
        EXPECT_EQ(s.shownGun(), 0) << "past the last gun is the first";
        ASSERT_TRUE(s.pressOnGun(0, "Previous"));
        EXPECT_EQ(s.shownGun(), 3);
        EXPECT_EQ(s.shop().selectedWeapon->gunID, 3);
        // SelectedGun follows the gun on display whether it is owned or not; gun 3 has not been
        // bought here.
        EXPECT_EQ(prefsFor(*s.app).describe("SelectedGun"), "3");
    }
    Shop next(dir.path());
    next.open();
    EXPECT_EQ(next.shownGun(), 3);
    EXPECT_TRUE(next.gunPart(3, "Buy"));
    EXPECT_TRUE(next.gunPart(3, "PricePanel"));
    EXPECT_FALSE(next.gunPart(3, "Play"));
    // 16000 is more than the grant: the player is told, and offered free cash.
    ASSERT_TRUE(next.pressOnGun(3, "Buy"));
    EXPECT_TRUE(next.shown(kPoorPopup));
    ASSERT_TRUE(next.press(kPoorPopup + "/Box/FreeCash"));
    EXPECT_FALSE(next.shown(kPoorPopup));
    EXPECT_TRUE(next.shown(kFreePopup));
    EXPECT_FALSE(next.mainCanvas->interactable);
}

TEST(WeaponShop, AStoredSelectedGunOutsideTheGunsShowsTheNearestWithOneWarning) {
    for (const auto& [stored, shown] : {std::pair{9, 3}, std::pair{-2, 0}}) {
        SCOPED_TRACE(stored);
        test::TempDir dir;
        // The init-capture makes a plain copy, since C++17 does not let a lambda capture a
        // structured binding directly.
        Shop s(dir.path(), [stored = stored](PreferenceStore& p) {
            p.setString("FirstTimePlayer", "No");
            p.setInt("SelectedGun", stored);
        });
        // Started after the Shop is built, so that only lines logged from the opening onwards are
        // counted.
        LogCapture log;
        s.open();
        // A second frame after the one in open(): a warning repeated on every frame would make the
        // count below 2.
        s.app->frame();
        EXPECT_EQ(s.shownGun(), shown);
        // The corrected number is stored, not just used for display: 9 becomes 3 and -2 becomes 0.
        EXPECT_EQ(prefsFor(*s.app).describe("SelectedGun"), std::to_string(shown));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "W: Weapon shop: the stored selected gun " + std::to_string(stored) +
                                      " is not one of the 4 guns; showing gun " + std::to_string(shown));
    }
}

TEST(WeaponShop, FreeCashPaysOncePerRewardedVideoAndNothingWithoutOne) {
    test::TempDir dir;
    Shop s(dir.path(), {}, true);
    s.open();
    ASSERT_TRUE(s.press("UI_gamesm/gunSelection/FreeCash"));
    ASSERT_TRUE(s.shown(kFreePopup));
    EXPECT_FALSE(s.mainCanvas->interactable);
    EXPECT_TRUE(s.shown(kFreePopup + "/Box/Offer"));
    EXPECT_EQ(s.object(kFreePopup + "/Box/Offer/Cash").getComponent<Text>()->text, "500");
    EXPECT_EQ(s.video->count("LoadRewardedVideo"), 1) << "the offer asks for a video as it opens";

    // None ready: the not-available page, no cash, and another request.
    ASSERT_TRUE(s.press(kFreePopup + "/Box/Offer/Watch"));
    EXPECT_TRUE(s.shown(kFreePopup + "/Box/NotAvailable"));
    EXPECT_FALSE(s.shown(kFreePopup + "/Box/Offer"));
    EXPECT_EQ(s.video->count("ShowRewardedVideo"), 0);
    EXPECT_EQ(s.video->count("LoadRewardedVideo"), 2);
    EXPECT_EQ(s.cash(), 10000);
    ASSERT_TRUE(s.press(kFreePopup + "/Box/NotAvailable/OK"));
    EXPECT_FALSE(s.shown(kFreePopup));
    EXPECT_TRUE(s.mainCanvas->interactable);

    // Ready: the video shows; watching it pays 500. The handler calls the reward back once per shown
    // video (the ad manager's guard: see the next test for the SDK reporting it more than once).
    s.video->rewardedReady = true;
    ASSERT_TRUE(s.press("UI_gamesm/gunSelection/FreeCash"));
    EXPECT_TRUE(s.shown(kFreePopup + "/Box/Offer")) << "every opening starts on the offer";
    ASSERT_TRUE(s.press(kFreePopup + "/Box/Offer/Watch"));
    ASSERT_EQ(s.video->count("ShowRewardedVideo"), 1);
    EXPECT_EQ(s.cash(), 10000) << "nothing before the video is watched";
    s.video->reward();
    EXPECT_EQ(s.cash(), 10500);
    EXPECT_TRUE(s.shown(kFreePopup + "/Box/Reward"));
    ASSERT_TRUE(s.press(kFreePopup + "/Box/Reward/OK"));

    // A second video is a second reward.
    ASSERT_TRUE(s.press("UI_gamesm/gunSelection/FreeCash"));
    ASSERT_TRUE(s.press(kFreePopup + "/Box/Offer/Watch"));
    s.video->reward();
    EXPECT_EQ(s.cash(), 11000);
    EXPECT_EQ(s.cashShown(), "11000");
}

// The ad manager's state is process-wide: each test starts and ends from the process-start values.
struct FreshAds {
    FreshAds() { reset(); }
    ~FreshAds() { reset(); }
    static void reset() {
        AdmobAdsManager::resetForTests();
        Constantss::resetForTests();
        AppOpenAdManager::Instance().resetForTests();
    }
};

// The pay-once guard is the ad manager's, whatever the reward callback: a second report of the
// reward, in the same frame (the SDK reports each reward twice) or in the next, pays nothing; the
// next video pays again.
TEST(WeaponShop, TheAdManagersRewardedVideoPaysOncePerShowing) {
    for (const bool nextFrame : {false, true}) {
        SCOPED_TRACE(nextFrame ? "the second report in the next frame" : "both in one frame");
        FreshAds fresh;
        test::TempDir dir;
        Shop s(dir.path(), {}, false, [nextFrame](App& app) {
            setDevice(app, std::make_unique<NullDevice>());
            deviceFor(app).setSystemMemorySize(4096);
            ads_sdk::AdPlan plan;
            if (!nextFrame)
                plan.faults["ADMOB_REWARDED_AD_ID_High_ECPM"] = {ads_sdk::AdFault::DuplicateReward};
            ads_sdk::install(app, ads_sdk::SimulatedAdsSdk::create(app, plan));
            std::string error;
            auto settings = loadAdsSettings(std::filesystem::path(FH_CONTENT_DIR) / "ads.json", error);
            ASSERT_TRUE(settings) << error;
            auto& m = app.createObject("AdmobAdsManager").addComponent<AdmobAdsManager>();
            m.enableTestAds = true;
            m.AndroidAdmob_ID = settings->AndroidAdmob_ID;
            m.IosAndroid_ID = settings->IosAndroid_ID;
            m.TestAdmob_ID = settings->TestAdmob_ID;
        });
        s.open();
        ads_sdk::SdkSimulation& sdk = *ads_sdk::simulationFor(*s.app);
        std::string error;
        // Watches a video to its reward; true once the reward is paid, within a second.
        auto watch = [&] {
            if (!s.press("UI_gamesm/gunSelection/FreeCash")) return false;
            test::runSeconds(*s.app, 1);  // the video the opening asked for loads
            if (!s.press(kFreePopup + "/Box/Offer/Watch")) return false;
            test::runSeconds(*s.app, 0.2);
            const int before = s.cash();
            if (!sdk.userEarnsReward(error)) return false;
            for (int frame = 0; frame < 60 && s.cash() == before; ++frame)
                s.app->frame();
            return s.cash() != before;
        };
        test::runSeconds(*s.app, 2);  // the SDK starts
        ASSERT_TRUE(watch()) << error;
        EXPECT_EQ(s.cash(), 10500);
        if (nextFrame) {
            s.app->findFirst<AdmobAdsManager>()->HandleRewardBasedVideoRewarded(ads_sdk::Reward{});
            s.app->frame();
        }
        test::runSeconds(*s.app, 0.2);
        EXPECT_EQ(s.cash(), 10500);
        EXPECT_TRUE(s.shown(kFreePopup + "/Box/Reward"));
        EXPECT_FALSE(sdk.userEarnsReward(error)) << "one reward per showing";
        ASSERT_TRUE(sdk.userCloses(error)) << error;
        test::runSeconds(*s.app, 0.2);
        EXPECT_EQ(s.cash(), 10500);

        ASSERT_TRUE(s.press(kFreePopup + "/Box/Reward/OK"));
        ASSERT_TRUE(watch()) << error;
        test::runSeconds(*s.app, 0.2);
        EXPECT_EQ(s.cash(), 11000) << "the next video is a reward of its own, paid once";
    }
}

TEST(WeaponShop, NoAdManagerMeansNoVideo) {
    test::TempDir dir;
    Shop s(dir.path());
    s.open();
    // No ads object was built into this app, so ShowRewardedAd has to end on the not-available
    // page without paying.
    s.shop().OnClickFreeCash();
    s.shop().ShowRewardedAd();
    EXPECT_TRUE(s.shown(kFreePopup + "/Box/NotAvailable"));
    EXPECT_EQ(s.cash(), 10000);
}

TEST(WeaponShop, ButtonsClickOnlyWhenTheSoundsPreferenceIsTrue) {
    for (const auto& [stored, clicks] : {std::pair{"", 0}, std::pair{"False", 0}, std::pair{"True", 2}}) {
        SCOPED_TRACE(stored);
        test::TempDir dir;
        Shop s(dir.path(), [stored = std::string(stored)](PreferenceStore& p) {
            if (!stored.empty()) p.setString("Sounds", stored);
        });
        s.open();
        ASSERT_TRUE(s.pressOnGun(1, "Next"));
        ASSERT_TRUE(s.pressOnGun(2, "Previous"));
        // Opening the shop makes no click of its own: the 2 is one for Next and one for Previous.
        EXPECT_EQ(SoundPlayer::of(*s.app).count("click"), clicks);
    }
}

TEST(WeaponShop, TheLevelGivesThePlayerTheGunBoughtAndShownLast) {
    test::TempDir dir;
    Shop s(dir.path());
    s.open();
    ASSERT_TRUE(s.pressOnGun(1, "Previous"));
    ASSERT_TRUE(s.pressOnGun(0, "Buy"));
    ASSERT_TRUE(s.press(kBuyPopup + "/Box/Yes"));
    ASSERT_TRUE(s.pressOnGun(0, "Play"));
    // Loaded in the same app, so the level reads the preferences the shop has just written.
    ASSERT_TRUE(s.app->loadSceneNow("Gameplay"));
    auto* weapons = s.app->findFirst<WeaponSet>(true);
    ASSERT_NE(weapons, nullptr);
    // The bought gun 0 and the starting gun 1. Guns 2 and 3 are not owned and must stay out.
    ASSERT_EQ(weapons->weapons.size(), 2u);
    EXPECT_EQ(weapons->weapons[0].name, "Pump Shotgun");
    EXPECT_EQ(weapons->weapons[1].name, "Hunting Rifle");
    // Holding several guns, the player starts with the one that was on display at Play.
    EXPECT_EQ(weapons->current()->name, "Pump Shotgun");
}

}  // namespace
}  // namespace fh

namespace fh {
namespace {

// The cash text is told of each change of the stored cash as it is made, with no frame in between and
// whoever makes it: a reward, a write from elsewhere, a purchase; also while the shop is closed.
TEST(WeaponShop, TheCashTextChangesWhenTheCashDoes) {
    test::TempDir dir;
    Shop s(dir.path(), {}, true);
    s.open();
    Text& text = *s.shop().totalCash;
    EXPECT_EQ(text.text, "10000");
    PreferenceStore& store = prefsFor(*s.app);
    PrefsManager::setTotalCash(store, 250);
    EXPECT_EQ(text.text, "10250");
    store.setInt("PlayerTotalCash", 16000);
    EXPECT_EQ(text.text, "16000");
    s.video->rewardedReady = true;
    ASSERT_TRUE(s.press("UI_gamesm/gunSelection/FreeCash"));
    ASSERT_TRUE(s.press(kFreePopup + "/Box/Offer/Watch"));
    s.video->reward();
    EXPECT_EQ(text.text, "16500");
    s.panel->setActive(false);
    store.setInt("PlayerTotalCash", 3);
    EXPECT_EQ(text.text, "3");
}

}  // namespace
}  // namespace fh
