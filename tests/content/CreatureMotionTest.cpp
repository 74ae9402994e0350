// The creatures' motion is a look only: a level played twice on the virtual clock in a window, once
// with the creatures animated and once standing in their rest poses, writes the same log line for
// line and leaves every creature where the same simulation put it, while the pictures differ.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "level/PauseOnFocusLoss.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/visual/CreatureFigure.h"
#include "platform/window/WindowBackend.h"
#include "scenes/GameRegistration.h"
#include "support/ScriptWindow.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// Shots at a beast's body and head, the creatures walking, hunting and biting, the player walking.
const char* kLoad = R"(set-pref CurrentLevel 0
set-pref SetGun3Status Unlocked
set-pref SelectedGun 1
load-scene Gameplay
frames 3
)";
const char* kPlay = R"(press Game_UI_Main.OnCLickLevelStart
wait 1
screenshot shot0.png
look-at beast-2 body
shoot
wait 1.5
look-at beast-2 head
shoot
frames 2
screenshot shot1.png
wait 2
hold W 1
set FPSPlayer.heading 40
frames 90
screenshot shot2.png
wait 4
screenshot shot3.png
quit
)";

int playHere(const fs::path& work, bool animated) {
    AppConfig config;
    config.headless = true;  // the virtual clock: the same frames each run; the window still draws
    config.contentDir = FH_CONTENT_DIR;
    config.dataDir = work;
    config.levelsFile = fs::path(FH_TEST_DIR) / "e2e/hunt/levels/hunt_basic.json";
    App app(config);
    ScriptRunner runner(app);
    std::ofstream log(work / "log.txt");
    Log::setSink([&](LogLevel level, std::string_view text) {
        const std::string line = formatLogLine(level, text);
        runner.recordLogLine(line);
        log << line << "\n";
    });
    setPrefs(app, std::make_unique<PreferenceStore>(work / "prefs.sqlite"));
    registerGame(app);
    registerGameCommands(runner);
    ads_sdk::install(app, ads_sdk::SimulatedAdsSdk::create(app));
    CreatureMotion::of(app).on = animated;
    WindowBackend window(app);
    if (!test::openScriptWindow(window, runner, 640, 360)) return 3;
    fs::current_path(work);         // screenshots are named in the log as the script names them
    app.input().usingTouch = true;  // no captured pointer: its warps depend on real time
    runner.loadText(kLoad);
    if (!app.loadSceneNow(app.sceneNames().front())) return 5;
    runner.runEachFrame();
    while (!runner.finished() && !app.quitRequested())
        app.frame();
    // A window another test opens on the same display takes the focus, which pauses a level: not
    // what this test is about.
    for (PauseOnFocusLoss* p : app.findAll<PauseOnFocusLoss>(true))
        p->setEnabled(false);
    runner.loadText(kPlay);
    // Where the simulation has every creature, to the bit, and how it is, twice a second.
    std::ofstream places(work / "places.txt");
    places.precision(9);
    for (int frame = 0; !app.quitRequested(); ++frame) {
        app.frame();
        if (frame % 30 != 0) continue;
        for (const CreatureAI* ai : app.findAll<CreatureAI>(true)) {
            const GameObject& c = ai->gameObject();
            const glm::vec3 p = c.transform.position(), r = c.transform.eulerAngles();
            const auto* damage = c.getComponent<CreatureDamage>();
            places << frame << " " << c.name() << " " << p.x << " " << p.y << " " << p.z << " " << r.x << " "
                   << r.y << " " << r.z << " " << static_cast<int>(ai->state) << " "
                   << (damage && damage->hitPoints < damage->initialHitPoints ? "hurt" : "whole") << "\n";
        }
    }
    Log::resetSink();
    return app.exitCode();
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Played {
    std::string log, places;
    std::vector<std::string> pictures;
};

Played play(const fs::path& work, bool animated) {
    fs::remove_all(work);
    fs::create_directories(work);
    const pid_t child = fork();
    if (child == 0) _exit(playHere(work, animated));
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << work << ": the run failed";
    Played run{slurp(work / "log.txt"), slurp(work / "places.txt"), {}};
    for (int i = 0; i < 4; ++i)
        run.pictures.push_back(slurp(work / ("shot" + std::to_string(i) + ".png")));
    return run;
}

class CreatureMotionLook : public ::testing::Test {
protected:
    test::TempDir dir;
    void SetUp() override {
        if (std::string why = test::glWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    }
};

TEST_F(CreatureMotionLook, AnimatedOrStillTheSimulationWritesTheSameLog) {
    const Played animated = play(dir.path() / "animated", true);
    const Played still = play(dir.path() / "still", false);
    ASSERT_FALSE(animated.log.empty());
    EXPECT_EQ(animated.log, still.log);
    EXPECT_NE(animated.places.find("hurt"), std::string::npos) << "the shots missed";
    EXPECT_EQ(animated.places, still.places);
    // The switch did change what was drawn: otherwise the test above proves nothing.
    bool differ = false;
    for (std::size_t i = 0; i < animated.pictures.size(); ++i) {
        ASSERT_FALSE(animated.pictures[i].empty()) << "picture " << i;
        differ = differ || animated.pictures[i] != still.pictures[i];
    }
    EXPECT_TRUE(differ);
}

}  // namespace
}  // namespace fh
