// The Gameplay HUD's play-feel layer: the count that hands control back after a continue, and the
// warning of a blow (the red edges and the arrow towards the attacker).
#pragma once

namespace fh {

class App;
class GameObject;
class Game_UI_Main;

// Builds the layer on the HUD's canvas, beneath the rest of the HUD, and wires it to `hud` and `player`.
void buildPlayFeelHud(App& app, Game_UI_Main& hud, GameObject& player);

}  // namespace fh
