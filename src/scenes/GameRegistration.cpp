// Registration of the whole game: every module's component types and script commands, and the
// scenes by name and index.
#include "scenes/GameRegistration.h"

#include "ads/AdsRegistration.h"
#include "ads/AnalyticsRegistration.h"
#include "gear/GearRegistration.h"
#include "level/HuntRegistration.h"
#include "level/LevelRegistration.h"
#include "platform/core/App.h"
#include "platform/kit/KitRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/UiRegistration.h"
#include "platform/visual/VisualRegistration.h"
#include "progress/ProgressRegistration.h"
#include "scenes/Scenes.h"
#include "shell/ShellRegistration.h"

namespace fh {

// Fills the app's one registry with the types of every module, then names the scenes. The types
// must be in before "Gameplay" is built, since its builder checks the levels file's gear actions
// against this registry.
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

    // A scene's index is its place in this sequence, so one inserted higher up would shift those
    // after it. The builders are handed over here, not called.
    app.registerScene("Startup", buildStartup);
    app.registerScene("Main", buildMain);
    app.registerScene("Gameplay", buildGameplay);
    app.registerScene("Gamesscene", buildGamesscene);
}

// Takes the runner alone, so registering the game does not register its commands: both calls are
// needed. The UI, visual, physics and kit modules add types above but no commands here.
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
