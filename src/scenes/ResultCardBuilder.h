// The level's two result dialogs, level complete and game over, with the result card in each and
// their buttons wired to the HUD.
#pragma once

#include "platform/core/App.h"

namespace fh {

class Game_UI_Main;

// Builds both dialogs (hidden) on `canvas`, fills the HUD's result fields and puts the card beside it.
void buildResultDialogs(App& app, GameObject& canvas, Game_UI_Main& hud);

}  // namespace fh
