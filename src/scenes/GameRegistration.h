// The whole game as the app sees it: every component type, every scene, every script command. The
// ads SDK and its commands are the program's choice, not the game's.
#pragma once

namespace fh {
class App;
class ScriptRunner;

// Registers the game's types and its scenes in their fixed order: "Startup" (index 0, the start-up
// scene), "Main" (index 1), "Gameplay", "Gamesscene".
void registerGame(App& app);
void registerGameCommands(ScriptRunner& runner);
}  // namespace fh
