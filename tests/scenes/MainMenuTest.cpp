// The main menu as built from the shipped content, and the start-up and quit paths of the real game
// across two runs on one data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "level/LevelData.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/Camera.h"
#include "platform/visual/RenderScale.h"
#include "platform/visual/Shape.h"
#include "progress/PrefsManager.h"
#include "scenes/GameRegistration.h"
#include "shell/LoadingGame_Manager.h"
#include "shell/MM_Controlers.h"
#include "shell/SettingsPanel.h"
#include "shell/UI_gamesm.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Builds the game inside the test process. The caller owns the App, and the raw pointers the tests
// take from it are good only while it lives.
std::unique_ptr<App> menuApp() {
    AppConfig config;
    config.contentDir = FH_CONTENT_DIR;
    auto app = std::make_unique<App>(config);
    registerGame(*app);
    // EXPECT and not ASSERT, as a fatal check cannot be used in a function that returns a value.
    EXPECT_TRUE(app->loadSceneNow("Main"));
    app->frame();
    return app;
}

std::vector<Button*> buttonsUnder(GameObject& root) {
    return root.getComponentsInChildren<Button>(true);
}

// Clicks the canvas's buttons with the dialog open and wants each refused, then closes the dialog
// and wants the main menu's buttons usable again, so a block that is never lifted fails as well.
TEST(MainMenu, WhileTheQuitDialogShowsNoControlOfTheMainCanvasReacts) {
    auto app = menuApp();
    auto* menu = app->findFirst<UI_gamesm>();
    ASSERT_TRUE(menu && menu->mainCanvas && menu->quitDialog);
    GameObject& canvas = menu->mainCanvas->gameObject();
    // Every panel shown at once, so that only the canvas group can stop a button.
    for (GameObject* panel : {menu->gunSelection, menu->levelsSelection})
        panel->setActive(true);
    std::vector<Button*> buttons = buttonsUnder(canvas);
    // Guards the loop below, which would pass without checking anything if no buttons were found.
    ASSERT_GT(buttons.size(), 6u);
    menu->OnClickExit();
    for (Button* b : buttons)
        EXPECT_FALSE(b->click()) << b->gameObject().path();
    for (Button* b : buttonsUnder(*menu->quitDialog))
        EXPECT_TRUE(b->clickable()) << b->gameObject().path();
    menu->OnClickNo();
    EXPECT_FALSE(menu->quitDialog->activeSelf());
    for (Button* b : buttonsUnder(*menu->mainMenu))
        EXPECT_TRUE(b->clickable()) << b->gameObject().path();
}

// The menu stands over the levels' forest: once the intro is gone nothing opaque covers the window,
// a camera draws it, and that camera moves from frame to frame, slowly.
TEST(MainMenu, TheMenuIsDrawnOverTheForestSeenFromADriftingCamera) {
    auto app = menuApp();
    if (auto* intro = app->findFirst<LoadingGame_Manager>()) intro->gameObject().setActive(false);
    app->frame();
    UiLayout layout;
    layout.build(*app, {1280, 720});
    EXPECT_FALSE(layout.hidesWindow());
    std::vector<Shape*> shapes;
    app->findAll(shapes);
    EXPECT_GT(shapes.size(), 100u) << "trees, rocks and the ground";
    Camera* eye = Camera::drawing(*app);
    ASSERT_NE(eye, nullptr);
    const glm::vec3 before = eye->gameObject().transform.position();
    const float yawBefore = eye->gameObject().transform.eulerAngles().y;
    for (int i = 0; i < 120; ++i)
        app->frame();
    const glm::vec3 after = eye->gameObject().transform.position();
    const float moved = glm::length(after - before);
    EXPECT_GT(moved, 0.01f);
    EXPECT_LT(moved, 2.f) << "slowly: two seconds of drift";
    EXPECT_NE(eye->gameObject().transform.eulerAngles().y, yawBefore);
}

// On a renderer where a lower scale costs more than it saves, the row says so and its steps change
// neither the scale nor the stored choice; a device that offers it shows and steps the percent.
TEST(MainMenu, TheRenderScaleRowSaysWhyItIsOffWhereItIsNotOffered) {
    for (const bool offered : {true, false}) {
        auto app = menuApp();
        RenderScale& scale = RenderScale::of(*app);
        setRenderScale(*app, 0.8f);
        if (!offered) scale.notOffered("software GL");
        auto* panel = app->findFirst<SettingsPanel>(true);
        ASSERT_TRUE(panel && panel->renderScaleText);
        panel->OnClickRenderScale(-1);
        EXPECT_EQ(panel->renderScaleText->text, offered ? "75 %" : "Off: software GL");
        EXPECT_EQ(prefsFor(*app).getString(RenderScale::kKey), offered ? "0.75" : "0.8");
        EXPECT_FLOAT_EQ(scale.drawn(), offered ? 0.75f : 1.f);
    }
}

// Records the stored current level at the moment the loading screen appears.
class LoadingWatch : public Component {
public:
    // No level has index -1, so this value left in place means the loading screen was never
    // enabled.
    int seen = -1;
    // Reads the store right here and keeps the answer; a level stored after the screen appears
    // would leave the older value in seen.
    void onEnable() override { seen = PrefsManager::getCurrentLevel(prefsFor(app())); }
};

TEST(MainMenu, APlayedLevelIsStoredBeforeTheLoadingScreenShows) {
    auto app = menuApp();
    prefsFor(*app).setInt("_LevelUnlock", 3);
    auto* controls = app->findFirst<MM_Controlers>();
    ASSERT_TRUE(controls && controls->loading);
    // The menu was built before the unlock value was written, so the grid has to be refreshed
    // before button 3 can be clicked.
    controls->refreshLevels();
    // Added while the loading screen is still hidden, so that onEnable fires on the click below
    // and not at this point.
    auto& watch = controls->loading->addComponent<LoadingWatch>();
    auto* menu = app->findFirst<UI_gamesm>();
    menu->OnClickPlay();
    menu->OnClickGunSelectionPlay();
    // The fourth button, index 3, matching the unlock value set above. click() gives true only if
    // the button reacted.
    ASSERT_TRUE(controls->Levels[3]->click());
    EXPECT_EQ(watch.seen, 3);
    EXPECT_TRUE(controls->loading->activeInHierarchy());
}

TEST(MainMenu, EachButtonOfTheGridStartsItsOwnLevelAndCarriesAPadlock) {
    auto app = menuApp();
    auto* controls = app->findFirst<MM_Controlers>();
    LevelsFile shipped;
    std::string error;
    ASSERT_TRUE(loadLevelsFile(std::filesystem::path(FH_CONTENT_DIR) / "levels.json",
                               std::filesystem::path(FH_CONTENT_DIR) / "creatures.json", shipped, error))
        << error;
    // Fatal on a mismatch: the loop then covers one button for each shipped level.
    ASSERT_EQ(controls->Levels.size(), shipped.levels.size());
    for (std::size_t i = 0; i < controls->Levels.size(); ++i) {
        Button* b = controls->Levels[i];
        ASSERT_NE(b->gameObject().child("_locks"), nullptr);
        // Has to hold before onClick[0] is read.
        ASSERT_FALSE(b->onClick.empty());
        EXPECT_EQ(b->onClick[0].op, "OnClickPlay");
        // Arguments are kept as text, so the button at index 2 must carry "2".
        EXPECT_EQ(b->onClick[0].args, std::vector<std::string>{std::to_string(i)});
    }
}

// ---- the real game, two runs on one data folder

struct TwoRuns : testing::Test {
    // A member of the fixture, so the runs of one test share a folder while each test starts with
    // an empty one.
    test::TempDir dir;
    // The script name and "data" are relative to the folder passed as the working directory. The
    // script is overwritten on each call; the data folder stays, which carries the store from run
    // to run.
    test::GameRun run(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir.path() / "s.script") << script;
        return test::runGame("--headless --data-dir data " + extra + " --script s.script", dir.path());
    }
};

// The first run presses nothing: after five seconds the notice still holds the start-up scene. In
// the second the notice stays hidden and the menu comes between 2.1 and 2.3 seconds.
TEST_F(TwoRuns, ALaunchAfterClosingTheGameOnThePrivacyNoticeGoesStraightToTheMenu) {
    auto first = run("frames 2\nexpect Startup/PrivacyPanel active\nwait 5\nexpect Scene.name Startup\n");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    auto second =
        run("frames 1\nexpect Startup/PrivacyPanel inactive\nwait 2.1\nexpect Scene.name Startup\n"
            "wait 0.2\nexpect Scene.name Main\n");
    EXPECT_EQ(second.exitCode, 0) << second.out;
}

TEST_F(TwoRuns, QuittingFromADialogEndsWithExitCodeZeroAndKeepsWhatWasWritten) {
    // The score is written without a flush of its own: only the flush on the way out keeps it.
    const struct {
        const char* name;
        const char* steps;
    } quits[] = {{"quit dialog", "key Escape\nframes 1\npress UI_gamesm.OnClickYes\n"},
                 {"exit popup", "press MM_Controlers.OnClickExit\npress popupExit.btnYes\n"}};
    int score = 10;
    for (const auto& q : quits) {
        // Gives the cases 11 and 12, so the second cannot pass on the score the first one left
        // behind.
        ++score;
        auto r = run(
            "set-pref firsttime 1\nwait 2.3\npress LoadingGame_Manager.btnPlayClick\nset Preferences.Score " +
            std::to_string(score) + "\n" + q.steps + "log still running\n");
        EXPECT_EQ(r.exitCode, 0) << q.name << r.out;
        // The log line follows the quit step in the script; finding its text would mean the game
        // ran on after quitting.
        EXPECT_EQ(r.out.find("still running"), std::string::npos) << q.name;
        // A separate process reads the score back, so it must have reached the file and not just
        // the first run's memory.
        auto check = run("expect-pref _score " + std::to_string(score) + "\nquit\n");
        EXPECT_EQ(check.exitCode, 0) << q.name << check.out;
    }
}

TEST_F(TwoRuns, AFaultyLinksFileStopsTheGameWithOneErrorAndLeavesTheStoreAlone) {
    ASSERT_EQ(run("set-pref firsttime 1\nset-pref PlayerTotalCash 700\nquit\n").exitCode, 0);
    std::ofstream(dir.path() / "links.json")
        << R"({"storeLinkBase": "https://example.com/?id=", "tiles": 3})";
    // The same file has to stop the game from either starting scene, with one error each time.
    for (const char* scene : {"Startup", "Main"}) {
        auto r = run("wait 1\n", std::string("--links links.json --scene ") + scene);
        EXPECT_EQ(r.exitCode, 3) << scene << r.out;
        std::vector<std::string> errors;
        for (const std::string& l : r.lines())
            if (l.rfind("E: ", 0) == 0) errors.push_back(l);
        ASSERT_EQ(errors.size(), 1u) << r.out;
        EXPECT_EQ(errors[0].rfind("E: Links file links.json: developerPage is missing", 0), 0u) << errors[0];
    }
    // A last run without the faulty file reads back both seeded values.
    EXPECT_EQ(run("expect-pref PlayerTotalCash 700\nexpect-pref firsttime 1\nquit\n").exitCode, 0);
}

}  // namespace
}  // namespace fh
