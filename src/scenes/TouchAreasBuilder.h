// The touch player's walking and looking areas in the play HUD: the floating stick over the lower
// left, the look area over the right.
#pragma once

namespace fh {

class App;
class GameObject;

// Adds both areas to the HUD's canvas, under everything already on it, and makes its on-screen
// triggers held controls.
void buildTouchAreas(App& app, GameObject& canvas);

}  // namespace fh
