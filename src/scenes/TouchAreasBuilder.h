// The touch player's areas on the HUD: the floating stick's corner and the rest of the right side,
// where a drag turns the view.
#pragma once

namespace fh {

class App;
class GameObject;

// Adds them under `canvas`, beneath everything else on it, so that every button wins over them.
void buildTouchAreas(App& app, GameObject& canvas);

}  // namespace fh
