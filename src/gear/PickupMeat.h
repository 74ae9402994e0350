// A piece of bait meat lying in the level: one piece per pickup.
#pragma once

#include "gear/GearPickup.h"

namespace fh {

class PickupMeat : public GearPickup {
public:
    PickupMeat() : GearPickup(GearKind::Meat) {}
};

}  // namespace fh
