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
    float sinceHit = -1;     // seconds since the latest hit, -1 before the first: a flinch right after
    bool trapped = false;    // lamed by a trap: it struggles while held still, limps hard when it moves
    bool grazing = false;    // grazing or feeding: head down to the ground
    bool startled = false;   // alarmed: head up high, ears up
};

}  // namespace fh
