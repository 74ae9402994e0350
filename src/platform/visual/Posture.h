// How a creature holds itself, for the renderer: upright, limping, hunting or dead. The creature's
// behaviour sets it every frame; the renderer poses the creature's shapes from it and knows nothing
// of the behaviour.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Posture : public Component {
public:
    bool dead = false;
    bool injured = false;
    bool hunting = false;    // after the player: the renderer leans it forward
    bool attacking = false;  // biting: it leans further
};

}  // namespace fh
