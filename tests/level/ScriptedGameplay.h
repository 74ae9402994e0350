// The shipped Gameplay scene on level 0 driven by a script with the game's commands, for tests of the
// commands that need the real level (its creatures, its forest).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "scenes/GameRegistration.h"
#include "support/TestSupport.h"

namespace fh::test {

struct ScriptRun {
    int exitCode = -1;
    std::vector<std::string> log;
    bool has(const std::string& prefix) const {
        for (const std::string& l : log)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

// Level 0 after its first frame; `script` gives the script's text (it may look where things are),
// which then runs for at most `frames` frames. `after` looks at the scene before it goes.
inline ScriptRun runOnGameplay(const std::function<std::string(App&)>& script, int frames,
                               const std::function<void(App&)>& after = {}) {
    AppConfig config;
    config.contentDir = FH_CONTENT_DIR;
    App app(config);
    registerGame(app);
    prefsFor(app).setInt("CurrentLevel", 0);
    EXPECT_TRUE(app.loadSceneNow("Gameplay"));
    app.frame();
    ScriptRunner runner(app);
    registerGameCommands(runner);
    runner.loadText(script(app));
    LogCapture log;
    for (int i = 0; i < frames && !app.quitRequested(); ++i) {
        runner.step();
        if (!app.quitRequested()) app.frame();
    }
    if (after) after(app);
    return {app.exitCode(), log.lines()};
}

}  // namespace fh::test
