// Sets a trap down in front of the player; it stays set until a creature walks into it.
#pragma once

#include "gear/GearDrop.h"

namespace fh {

class DropTrap : public GearDrop {
public:
    Prefab trapToSpawn;

    DropTrap() : GearDrop(GearKind::Trap, 0) {}
    void PlaceTrap() { place(trapToSpawn); }
};

}  // namespace fh
