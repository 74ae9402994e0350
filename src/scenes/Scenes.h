// The scene builders. Each reads what it needs from the content folder, refuses bad data before it
// creates anything (one error line naming the file and the field), then creates the scene's objects.
#pragma once

namespace fh {
class App;
class Game_UI_Main;

bool buildStartup(App& app);
bool buildMain(App& app);
bool buildGameplay(App& app);
bool buildGamesscene(App& app);

// The Gameplay scene's HUD: texts, bars, the pause button and the dialogs, wired to the Game_UI_Main
// it returns; `healthBars` creature health bars; the gear counters only with `gearCounters`.
Game_UI_Main& buildHud(App& app, int healthBars, bool gearCounters = true);
}  // namespace fh
