// Registration of the whole game: every module's component types and script commands, and the
// scenes by name and index.
#include "scenes/GameRegistration.h"

#include "ads/AdsTypes.h"
#include "ads/AnalyticsTypes.h"
#include "gear/GearTypes.h"
#include "level/HuntTypes.h"
#include "level/LevelTypes.h"
#include "platform/core/App.h"
#include "platform/kit/KitTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/UiTypes.h"
#include "platform/visual/VisualTypes.h"
#include "progress/ProgressTypes.h"
#include "scenes/Scenes.h"
#include "shell/ShellTypes.h"

namespace fh {

void registerGame(App& app) {
    Registry& r = app.registry();
    registerUiTypes(r);
    registerVisualTypes(r);
    registerPhysicsTypes(r);
    registerKitTypes(r);
    registerProgressTypes(r);
    registerAnalyticsTypes(r);
    registerAdsTypes(r);
    registerLevelTypes(r);
    registerHuntTypes(r);
    registerGearTypes(r);
    registerShellTypes(r);

    app.registerScene("Startup", buildStartup);
    app.registerScene("Main", buildMain);
    app.registerScene("Gameplay", buildGameplay);
    app.registerScene("Gamesscene", buildGamesscene);
}

void registerGameCommands(ScriptRunner& runner) {
    registerProgressCommands(runner);
    registerAnalyticsCommands(runner);
    registerAdsCommands(runner);
    registerLevelCommands(runner);
    registerHuntCommands(runner);
    registerGearCommands(runner);
    registerShellCommands(runner);
}

}  // namespace fh
