// The pause for a phone held upright, in the real level scene: who it stops (a touch player, in
// play), what stops (game time, behind the panel) and how play comes back (turned back; or through
// the pause menu, which keeps the clock as the pause menu does).
#include <gtest/gtest.h>

#include <memory>

#include "level/Game_UI_Main.h"
#include "level/PortraitPause.h"
#include "platform/core/App.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Display.h"
#include "support/GameApp.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

const glm::vec2 kLandscape{844, 390}, kPortrait{390, 844};

class PortraitPauseTest : public ::testing::Test {
protected:
    std::unique_ptr<App> app;
    Game_UI_Main* hud = nullptr;
    PortraitPause* pause = nullptr;

    void SetUp() override {
        app = test::makeGameApp();
        ASSERT_TRUE(app->loadSceneNow("Gameplay"));
        hud = app->findFirst<Game_UI_Main>(true);
        pause = app->findFirst<PortraitPause>(true);
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(pause->panel, nullptr);
        app->input().usingTouch = true;
        hold(kLandscape);
        app->frame();
    }
    void hold(glm::vec2 window) { displayFor(*app).windowSize = window; }
    void play() {
        hud->OnCLickLevelStart();
        app->frame();
    }
    bool panelShown() const { return pause->panel->activeInHierarchy(); }
    double timeScale() const { return app->time().timeScale(); }
};

// Only a touch player holding the phone upright in play is stopped: not on the start dialog (a menu),
// not with the mouse, not on a square or landscape screen, not headless (no window, no shape).
TEST_F(PortraitPauseTest, OnlyATouchPlayerHoldingThePhoneUprightInPlayIsStopped) {
    struct Case {
        const char* what;
        bool started;
        bool touch;
        glm::vec2 window;
        bool stops;
    } cases[] = {
        {"upright, by touch, in play", true, true, kPortrait, true},
        {"upright on the start dialog", false, true, kPortrait, false},
        {"upright with the mouse", true, false, kPortrait, false},
        {"on its side", true, true, kLandscape, false},
        {"square", true, true, {600, 600}, false},
        {"no window", true, true, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.started) play();
        app->input().usingTouch = c.touch;
        hold(c.window);
        app->frame();
        EXPECT_EQ(panelShown(), c.stops);
        if (c.started) {
            EXPECT_EQ(timeScale(), c.stops ? 0.0 : 1.0);
        }
    }
}

// Upright: the panel, game time stopped (the clock does not count down behind it); turned back: the
// panel goes and play goes on at the speed it had, on the next frame.
TEST_F(PortraitPauseTest, TurnedUprightPlayStopsAndTurnedBackItGoesOn) {
    play();
    app->time().setTimeScale(0.5);
    hold(kPortrait);
    app->frame();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(timeScale(), 0.0);
    EXPECT_TRUE(pause->holding());
    const double before = app->time().time();
    test::runSeconds(*app, 2);
    EXPECT_EQ(app->time().time(), before) << "no game time passes behind the panel";
    EXPECT_TRUE(panelShown());

    hold(kLandscape);
    app->frame();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(timeScale(), 0.5);
    EXPECT_FALSE(pause->holding());
    // And again: a phone turned back and forth stops it each time.
    hold(kPortrait);
    app->frame();
    EXPECT_TRUE(panelShown());
    hold(kLandscape);
    app->frame();
    EXPECT_EQ(timeScale(), 0.5);
}

// The panel's button opens the pause menu, which a player may use upright: the panel makes way for
// it and the clock stays stopped until the menu's own resume, even once the phone is turned back.
TEST_F(PortraitPauseTest, ThePauseMenuTakesOverAndKeepsTheClockUntilItsResume) {
    play();
    hold(kPortrait);
    app->frame();
    ASSERT_TRUE(panelShown());
    ScriptRunner runner(*app);
    const std::vector<Button*> buttons = runner.buttonsFor("PortraitPause.OnClickPauseMenu");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0]->click());
    app->frame();
    EXPECT_TRUE(hud->pauseDialog->activeInHierarchy());
    EXPECT_FALSE(panelShown()) << "the menu stays usable upright";
    EXPECT_EQ(timeScale(), 0.0);

    hold(kLandscape);
    app->frame();
    EXPECT_EQ(timeScale(), 0.0) << "turned back, the pause menu still holds the clock";
    hud->OnCLickUnPause();
    app->frame();
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_FALSE(panelShown());
}

// Back (Escape) while upright opens the pause menu as in play; resumed upright, the panel is back.
TEST_F(PortraitPauseTest, ResumedWhileStillUprightThePanelComesBack) {
    play();
    hold(kPortrait);
    app->frame();
    hud->OnCLickPause();
    app->frame();
    EXPECT_FALSE(panelShown());
    hud->OnCLickUnPause();
    app->frame();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(timeScale(), 0.0);
}

}  // namespace
}  // namespace fh
