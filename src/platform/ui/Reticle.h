// What the middle of the screen shows in play: nothing, the crosshair, the pick-up hand, or the scope.
// The player sets it every frame; the renderer draws it and knows nothing of players or guns.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class Reticle : public Component {
public:
    enum class Mode { Hidden, Crosshair, PickUp, Scope };
    Mode mode = Mode::Hidden;
    // The crosshair's picture: the renderer leaves the crosshair out when the HUD already shows a
    // picture of this name in the middle of the screen.
    std::string picture;
};

}  // namespace fh
