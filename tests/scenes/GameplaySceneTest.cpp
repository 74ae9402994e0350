// The Gameplay scene: bad content is refused before a single object is made, and good content builds
// every level with what it needs to be played.
#include <gtest/gtest.h>

#include <fstream>

#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "level/LevelData.h"
#include "level/Level_Plays.h"
#include "platform/core/Log.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Reticle.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameRegistration.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// A faulty content file (a gun's damage, a creature kind's behaviour) is one error line naming it,
// the scene is not built, and the game exits with 3.
TEST(GameplayScene, AFaultyContentFileIsRefusedBeforeAnyObjectIsMade) {
    struct Case {
        const char* file;
        const char* text;
        std::filesystem::path AppConfig::*field;
        const char* mention;
    };
    const Case cases[] = {
        {"guns.json", R"({"guns": [{"id": 1, "name": "Rifle", "damage": "lots"}]})", &AppConfig::gunsFile,
         "guns.json"},
        {"creatures.json",
         R"({"kinds": [{"name": "deer", "health": 60, "walkSpeed": 1.4, "runSpeed": 7, "injuredSpeed": 1,
             "attackDamage": 0, "size": [0.8, 1.5, 1.8], "startle": {"fleeDistance": 5}}]})",
         &AppConfig::creaturesFile, "creatures.json: kind \"deer\": \"startle.fleeDistance\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir dir;
        std::ofstream(dir.path() / c.file) << c.text;
        AppConfig config;
        config.contentDir = FH_CONTENT_DIR;
        config.*c.field = (dir.path() / c.file).string();
        App app(config);
        registerGame(app);
        LogCapture log;
        EXPECT_FALSE(app.loadSceneNow("Gameplay"));
        EXPECT_TRUE(app.roots().empty());
        EXPECT_EQ(app.exitCode(), 3);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.mention), std::string::npos) << log.lines()[0];
    }
}

// What a level needs, built by the real builder from the shipped content for every level: the
// objects, the wiring between controller, HUD and player, and the state the level starts in.
TEST(GameplayScene, EveryShippedLevelBuildsWithItsObjectsWiringAndStartState) {
    LevelsFile file;
    std::string error;
    ASSERT_TRUE(loadLevelsFile(std::filesystem::path(FH_CONTENT_DIR) / "levels.json",
                               std::filesystem::path(FH_CONTENT_DIR) / "creatures.json", file, error))
        << error;
    ASSERT_FALSE(file.levels.empty());
    for (int index = 0; index < static_cast<int>(file.levels.size()); ++index) {
        SCOPED_TRACE("level " + std::to_string(index));
        const LevelDef& def = file.levels[index];
        AppConfig config;
        config.contentDir = FH_CONTENT_DIR;
        App app(config);
        registerGame(app);
        prefsFor(app).setInt("CurrentLevel", index);
        LogCapture log;
        ASSERT_TRUE(app.loadSceneNow("Gameplay"));
        EXPECT_FALSE(app.quitRequested());

        // The objects.
        auto* controller = app.findFirst<Game_levels>(true);
        auto* hud = app.findFirst<Game_UI_Main>(true);
        GameObject* playerObject = app.findObject("Player");
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(playerObject, nullptr);
        auto* player = playerObject->getComponentInChildren<FPSPlayer>(true);
        auto* weapons = playerObject->getComponentInChildren<WeaponSet>(true);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(weapons, nullptr);
        EXPECT_FALSE(weapons->weapons.empty());
        EXPECT_NE(playerObject->getComponent<Reticle>(), nullptr)
            << "the HUD's reticle comes with the player";
        EXPECT_NE(playerObject->getComponent<Minimap>(), nullptr);
        EXPECT_EQ(controller->levels.size(), file.levels.size());

        // The wiring the controller and the HUD rely on.
        EXPECT_EQ(controller->_UIController, hud);
        EXPECT_EQ(hud->_levelController, controller);
        EXPECT_EQ(controller->ourPlayer, playerObject);
        EXPECT_EQ(controller->player, weapons);
        EXPECT_EQ(hud->player, player);
        EXPECT_EQ(hud->playerWeapon, weapons);
        std::vector<Button*> pause = ScriptRunner(app).buttonsFor("Game_UI_Main.OnCLickPause");
        ASSERT_EQ(pause.size(), 1u) << "one pause button, wired to the HUD";

        // The start state, after the first frame: the stored level chosen and the only one active,
        // the player whole at its start, the clock not yet running, the first wave out.
        app.frame();
        EXPECT_EQ(controller->levelIndex, index);
        EXPECT_EQ(controller->currentLevel, controller->levels[index]->getComponent<Level_Plays>());
        for (int other = 0; other < static_cast<int>(controller->levels.size()); ++other)
            EXPECT_EQ(controller->levels[other]->activeInHierarchy(), other == index) << "level " << other;
        EXPECT_FALSE(Game_levels::isGameOver);
        EXPECT_FALSE(player->dead);
        EXPECT_EQ(player->hitPoints, player->maximumHitPoints);
        const glm::vec3 at = playerObject->transform.position();
        EXPECT_NEAR(at.x, def.startPosition.x, 1e-3);
        EXPECT_NEAR(at.z, def.startPosition.z, 1e-3);
        ASSERT_NE(hud->levelsStartDialog, nullptr);
        EXPECT_TRUE(hud->levelsStartDialog->activeInHierarchy()) << "the level waits for its start button";
        ASSERT_FALSE(def.waves.empty());
        int hostiles = 0;
        for (const CreaturePlacement& c : def.waves.front().creatures)
            hostiles += c.friendly ? 0 : 1;
        EXPECT_EQ(controller->wavesEnemy, hostiles) << "the first wave's hostiles are counted";
        for (const std::string& line : log.lines())
            EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace fh
