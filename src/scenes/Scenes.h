// The scene builders. Each reads what it needs from the content folder, refuses bad data before it
// creates anything (one error line naming the file and the field), then creates the scene's objects.
#pragma once

namespace fh {
class App;

bool buildStartup(App& app);
bool buildMain(App& app);
bool buildGameplay(App& app);
bool buildGamesscene(App& app);
}  // namespace fh
