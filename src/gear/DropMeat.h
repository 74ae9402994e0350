// Sets bait meat down in front of the player; the meat is gone 10 seconds later.
#pragma once

#include "gear/GearDrop.h"

namespace fh {

class DropMeat : public GearDrop {
public:
    static constexpr double kMeatLifetime = 10;

    Prefab meatToSpawn;

    DropMeat() : GearDrop(GearKind::Meat, kMeatLifetime) {}
    void PlaceMeat() { place(meatToSpawn); }
};

}  // namespace fh
