// The ground of a place made from its relief: the heights the physics world's ground is set to, so
// that the player, the creatures, the gear, the scenery and every ray stand on the same hills.
#pragma once

#include "level/PlaceData.h"
#include "platform/physics/HeightField.h"

namespace fh {

// Sets `ground` to the place's relief: its explicit grid, or noise hills around a flat clearing
// (flat when the amplitude is 0). The same place always gives the same heights.
void shapeGround(const PlaceDef& place, HeightField& ground);

}  // namespace fh
