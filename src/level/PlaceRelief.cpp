// Rolling hills from value noise: three octaves, each half the size and half the height of the one
// before, faded in beyond the flat clearing so the levels start on level ground.
#include "level/PlaceRelief.h"

#include <cmath>
#include <cstdint>

#include "platform/core/ValueNoise.h"

namespace fh {

namespace {

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void shapeGround(const PlaceDef& place, HeightField& ground) {
    const ReliefDef& r = place.relief;
    if (!r.gridHeights.empty()) {
        ground.set(r.gridOrigin, r.gridCell, r.gridColumns, r.gridRows, r.gridHeights);
        return;
    }
    if (r.amplitude <= 0) {
        ground.clear();
        return;
    }
    const int side = reliefPointsASide(place.environment.radius, r.cell);
    const float half = static_cast<float>(side - 1) * r.cell / 2;
    // The hills begin a cell's diagonal out, so that heights read between the grid's points are 0
    // everywhere within the flat radius.
    const float flatTo = r.flatRadius + r.cell * 1.5f;
    std::vector<float> heights(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const float x = -half + static_cast<float>(column) * r.cell;
            const float z = -half + static_cast<float>(row) * r.cell;
            const float distance = std::sqrt(x * x + z * z);
            const float beyond = r.rise > 0 ? (distance - flatTo) / r.rise : distance - flatTo;
            const float fade = beyond <= 0 ? 0.f : beyond >= 1 ? 1.f : smooth(beyond);
            heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(side) +
                    static_cast<std::size_t>(column)] =
                r.amplitude * fade * fractalNoise(x / r.featureSize, z / r.featureSize, r.seed, 3);
        }
    ground.set({-half, -half}, r.cell, side, side, std::move(heights));
}

}  // namespace fh
