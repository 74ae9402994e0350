// What the middle of the screen shows in play: nothing, the crosshair, the pick-up hand, or the scope.
// The player sets the mode every frame and the game's HUD the hit marker; the renderer draws them and
// knows nothing of players or guns.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Reticle final : public Component {
public:
    enum class Mode { Hidden, Crosshair, PickUp, Scope };
    // The renderer leaves the crosshair (or the hand) out when the HUD already shows an image of
    // that shape in the middle of the screen.
    Mode mode = Mode::Hidden;
    // A hit marker around the middle after a shot struck: a plain one, or the weak spot's (a head);
    // `markerFade` runs from 1 as it appears to 0 as it goes.
    enum class Marker { None, Hit, WeakSpot };
    Marker marker = Marker::None;
    float markerFade = 0;
};

}  // namespace fh
