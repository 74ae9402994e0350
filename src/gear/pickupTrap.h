// A trap item lying in the level: gives TrapToAdd traps, never more than the player can carry.
#pragma once

#include "gear/GearPickup.h"

namespace fh {

class pickupTrap : public GearPickup {
public:
    int TrapToAdd = 1;

    pickupTrap() : GearPickup(GearKind::Trap) {}

protected:
    int amount() const override { return TrapToAdd; }
};

}  // namespace fh
