// How a creature holds itself, for the renderer: upright, limping, hunting, shying from a hit or dead. The
// creature's behaviour sets it every frame; the renderer poses the creature's shapes from it and knows
// nothing of the behaviour.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Posture : public Component {
public:
    bool dead = false;
    bool injured = false;
    bool hunting = false;    // after the player: the renderer leans it forward
    bool attacking = false;  // biting: it leans further
    bool shying = false;     // broke off after a hit: head down, turned from the shooter
    bool grazing = false;    // standing with its head down to the grass
    float sinceHit = -1;     // seconds since the latest hit, -1 before the first: a flinch right after
};

}  // namespace fh
