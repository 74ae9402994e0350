// The level select button: locked and playable states, a won level's record, refresh on becoming
// active, and starting the level.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/Level_Maniger.h"
#include "progress/PrefsManager.h"
#include "progress/ProgressRegistration.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Each test seeds the app's preference store, builds a button with make(), runs a frame and then
// reads what Level_Maniger did to the lock, label, time text and stars. The store is written
// before make() because the component does not read it again while the button stays shown. The
// fixture gives each test its own App, already in "Gamesscene", and registers a stub "Gameplay"
// whose single object is enough to tell that the scene loaded.
class Level_ManigerTest : public ::testing::Test {
protected:
    Level_ManigerTest() {
        registerProgressTypes(app->registry());
        app->registerScene("Gamesscene", [](App&) { return true; });
        app->registerScene("Gameplay", [](App& a) {
            a.createObject("GameplayRoot");
            return true;
        });
        app->loadSceneNow("Gamesscene");
    }

    // A button as the level select lays it out, with `icons` star icons.
    Level_Maniger& make(int levelNo, int icons = 3) {
        App::BuildScope scope(*app);
        // Levels count from zero in the store and from one in names, so make(2) creates "Level3",
        // the name the last test looks up.
        GameObject& o = app->createObject("Level" + std::to_string(levelNo + 1));
        o.addComponent<Button>();
        auto& m = o.addComponent<Level_Maniger>();
        m.levelNo = levelNo;
        m.levelTxt = &app->createObject("Label", &o).addComponent<Text>();
        m.levelTimeText = &app->createObject("Time", &o).addComponent<Text>();
        m.levelTimeText->text = "--:--";
        m.starPanel = &app->createObject("Stars", &o);
        // The panel and its icons start switched off, so a star found lit was lit by the
        // component.
        m.starPanel->setActive(false);
        for (int i = 0; i < icons; ++i) {
            m.star.push_back(&app->createObject("Star" + std::to_string(i + 1), m.starPanel));
            m.star.back()->setActive(false);
        }
        m.levelLock = &app->createObject("Lock", &o);
        // The click in the last test reaches loadLevel through this wiring by method name.
        o.getComponent<Button>()->wire(m, "loadLevel");
        return m;
    }

    PreferenceStore& store() { return prefsFor(*app); }
    // Built by its initializer before the constructor body runs, so the registrations there
    // already have an app.
    std::unique_ptr<App> app = test::makeApp();
};

TEST_F(Level_ManigerTest, OnlyTheExactUnlockedTextMakesALevelPlayable) {
    struct Case {
        const char* status;  // nullptr: nothing stored
        bool playable;
    };
    for (const Case& c :
         {Case{nullptr, false}, Case{"Locked", false}, Case{"unlocked", false}, Case{"", false},
          Case{"Unlocked ", false}, Case{"Completed", false}, Case{"Unlocked", true}}) {
        SCOPED_TRACE(c.status ? c.status : "absent");
        store().deleteAll();
        // A null status leaves the key absent, which is a different case from storing an empty
        // text.
        if (c.status) PrefsManager::setCurrentLevelStatus(store(), 0, c.status);
        Level_Maniger& m = make(0);
        app->frame();
        // make() never sets levelButton; the component has to find the Button on its own object.
        EXPECT_EQ(m.levelButton, m.gameObject().getComponent<Button>());
        EXPECT_EQ(m.levelButton->interactable, c.playable);
        EXPECT_EQ(m.levelLock->activeSelf(), !c.playable);
        EXPECT_EQ(m.levelButton->clickable(), c.playable);
        app->destroy(m.gameObject());
        app->frame();
    }
}

TEST_F(Level_ManigerTest, LabelIsTheLevelNumberFromOne) {
    Level_Maniger& first = make(0);
    Level_Maniger& twelfth = make(11);
    app->frame();
    EXPECT_EQ(first.levelTxt->text, "1");
    EXPECT_EQ(twelfth.levelTxt->text, "12");
}

TEST_F(Level_ManigerTest, WonLevelShowsBestTimeAndLitStars) {
    struct Case {
        int stored;  // star count in the store
        int icons;
        int lit;
    };
    // A count beyond the icons lights them all; a negative one lights none.
    for (const Case& c :
         {Case{0, 3, 0}, Case{2, 3, 2}, Case{3, 3, 3}, Case{5, 3, 3}, Case{-1, 3, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", icons " + std::to_string(c.icons));
        store().deleteAll();
        // The record needs "Completed" as well as the unlocked status; the stars alone would not
        // be shown.
        PrefsManager::setCurrentLevelStatus(store(), 0, PrefsManager::unLocked);
        PrefsManager::setLevelCompleteStatus(store(), 0, PrefsManager::completed);
        PrefsManager::setLevelBestTime(store(), 0, 75);
        PrefsManager::setLevelsStars(store(), 0, c.stored);
        Level_Maniger& m = make(0, c.icons);
        app->frame();
        EXPECT_EQ(m.levelTimeText->text, "75 sec");
        EXPECT_TRUE(m.starPanel->activeSelf());
        EXPECT_EQ(m.starsShown(), c.lit);
        // Stars light from the front: 2 stored with 3 icons lights indices 0 and 1 and leaves 2
        // dark.
        for (int i = 0; i < c.icons; ++i)
            EXPECT_EQ(m.star[static_cast<std::size_t>(i)]->activeSelf(), i < c.lit) << i;
        app->destroy(m.gameObject());
        app->frame();
    }
}

TEST_F(Level_ManigerTest, PlayableLevelNotYetWonShowsNoRecord) {
    PrefsManager::setCurrentLevelStatus(store(), 0, PrefsManager::unLocked);
    PrefsManager::setLevelsStars(store(), 0, 3);  // stars without "Completed" are not shown
    Level_Maniger& m = make(0);
    m.star[0]->setActive(true);
    // Overwrites the "--:--" from make(), so the check below passes only if the component writes
    // it back.
    m.levelTimeText->text = "stale";
    app->frame();
    EXPECT_EQ(m.levelTimeText->text, "--:--");
    EXPECT_EQ(m.starsShown(), 0);
    EXPECT_FALSE(m.starPanel->activeSelf());  // keeps the state it had
    EXPECT_FALSE(m.levelLock->activeSelf());
}

TEST_F(Level_ManigerTest, StoreChangesShowWhenTheButtonIsShownAgain) {
    Level_Maniger& m = make(1);
    app->frame();
    EXPECT_FALSE(m.levelButton->interactable);
    // The next-level action of the level before unlocks this one.
    PrefsManager::setCurrentLevelStatus(store(), 1, PrefsManager::unLocked);
    app->frame();
    EXPECT_FALSE(m.levelButton->interactable);  // no refresh while it stays shown
    m.gameObject().setActive(false);
    // No frame follows before the checks: the refresh must happen inside setActive(true) itself.
    m.gameObject().setActive(true);
    EXPECT_TRUE(m.levelButton->interactable);
    EXPECT_FALSE(m.levelLock->activeSelf());
}

TEST_F(Level_ManigerTest, LoadLevelStoresTheLevelAndLoadsGameplay) {
    // Starts from a different level, so the 2 read back can only come from the click.
    PrefsManager::setCurrentLevel(store(), 0);
    PrefsManager::setCurrentLevelStatus(store(), 2, PrefsManager::unLocked);
    Level_Maniger& m = make(2);
    app->frame();
    ASSERT_TRUE(m.levelButton->click());
    EXPECT_EQ(PrefsManager::getCurrentLevel(store()), 2);
    // The load may take some frames after the click. The bound of ten makes a load that never
    // happens fail at the check below instead of looping forever.
    for (int i = 0; i < 10 && app->sceneName() != "Gameplay"; ++i)
        app->frame();
    EXPECT_EQ(app->sceneName(), "Gameplay");
    EXPECT_NE(app->findObject("GameplayRoot"), nullptr);
    // The old scene's button went with its scene, so m must not be used from here on.
    EXPECT_EQ(app->findObject("Level3"), nullptr);  // the only scene
}

}  // namespace
}  // namespace fh
