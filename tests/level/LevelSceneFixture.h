// A small level scene for the controller and HUD tests: level objects with their definitions and
// wave parents, the HUD and the player made by the Gameplay builder's own builders, and the
// controller, wired as the Gameplay builder wires them (the Gameplay scene test holds that wiring
// against the builder). An optional recording ad handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "level/LevelFreeTime.h"
#include "level/LevelRegistration.h"
#include "level/LevelTimeTrial.h"
#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "scenes/HuntBuilders.h"
#include "scenes/Scenes.h"
#include "support/RecordingAds.h"
#include "support/TestSupport.h"

namespace fh::test {

struct LevelSpec {
    LevelMode mode = LevelMode::TimeTrial;
    int levelsTime = 60;  // time trial only
    int timeFor3Star = 40;
    int timeFor2Star = 20;
    int headShotCount = 0;
    std::vector<std::pair<int, int>> waves{{1, 0}};  // levelsEnemy, levelsFriendly
    int cashFor1Star = 0;
};

struct LevelScene {
    std::unique_ptr<App> app;
    Game_levels* controller = nullptr;
    Game_UI_Main* hud = nullptr;
    std::vector<Level_Plays*> definitions;
    FPSPlayer* player = nullptr;
    WeaponSet* weapons = nullptr;
    RecordingAds* ads = nullptr;

    Level_Plays& current() { return *controller->currentLevel; }
    // Runs the first frame (the start dialog opens) and presses its start button.
    void startClock() {
        if (app->time().frameCount() == 0) app->frame();
        hud->OnCLickLevelStart();
    }
    void seconds(double s) { runSeconds(*app, s); }
};

// Builds the scene with `storedLevel` as the stored current level (nothing stored when negative).
inline LevelScene buildLevelScene(const std::vector<LevelSpec>& specs, int storedLevel = 0,
                                  bool withAds = false) {
    LevelScene s;
    s.app = makeApp();
    App& app = *s.app;
    registerLevelTypes(app.registry());
    if (storedLevel >= 0) prefsFor(app).setInt("CurrentLevel", storedLevel);
    App::BuildScope scope(app);
    if (withAds) s.ads = &app.createObject("Ads").addComponent<RecordingAds>();

    GameObject& env = app.createObject("Environment");
    env.setActive(false);
    // The player as the Gameplay builder makes it, so a fault of the builder shows here too.
    GameObject& playerObject = buildPlayer(app, LevelDef{}, {Weapon{}});
    s.player = playerObject.getComponent<FPSPlayer>();
    s.weapons = playerObject.getComponent<WeaponSet>();

    GameObject& levelsRoot = app.createObject("Levels");
    std::vector<GameObject*> levels;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const LevelSpec& spec = specs[i];
        GameObject& level = app.createObject("Level" + std::to_string(i), &levelsRoot);
        level.setActive(false);
        Level_Plays* def;
        if (spec.mode == LevelMode::TimeTrial) {
            auto& t = level.addComponent<LevelTimeTrial>();
            t.levelsTime = spec.levelsTime;
            t.timeFor3Star = spec.timeFor3Star;
            t.timeFor2Star = spec.timeFor2Star;
            def = &t;
        } else {
            auto& f = level.addComponent<LevelFreeTime>();
            f.timeFor3Star = spec.timeFor3Star;
            f.timeFor2Star = spec.timeFor2Star;
            def = &f;
        }
        def->headShotCount = spec.headShotCount;
        def->cashFor1Star = spec.cashFor1Star;
        def->LevelStartMessage = "Level " + std::to_string(i);
        GameObject& start = app.createObject("Start", &level);
        start.transform.setPosition({3.f, 0.f, 4.f + static_cast<float>(i)});
        start.transform.setEulerAngles({0.f, 90.f, 0.f});
        def->playerStartPosition = &start;
        for (std::size_t w = 0; w < spec.waves.size(); ++w) {
            GameObject& parent = app.createObject("Wave" + std::to_string(w), &level);
            def->levelsWave.push_back(Wave{&parent, spec.waves[w].first, spec.waves[w].second});
        }
        levels.push_back(&level);
        s.definitions.push_back(def);
    }

    // The HUD as the Gameplay builder makes it.
    Game_UI_Main& hud = buildHud(app, 3);
    hud.player = s.player;
    hud.playerWeapon = s.weapons;

    GameObject& controllerObject = app.createObject("Game_levels");
    Game_levels& c = controllerObject.addComponent<Game_levels>();
    c.enviroment = &env;
    c.levels = levels;
    c._UIController = &hud;
    c.player = s.weapons;
    c.ourPlayer = &playerObject;
    hud._levelController = &c;
    s.controller = &c;
    s.hud = &hud;
    return s;
}

}  // namespace fh::test
