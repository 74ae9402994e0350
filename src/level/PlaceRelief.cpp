// Rolling hills from value noise: three octaves, each half the size and half the height of the one
// before, faded in beyond the flat clearing so the levels start on level ground.
#include "level/PlaceRelief.h"

#include <cmath>
#include <cstdint>

namespace fh {

namespace {

// A value from 0 to 1 for one lattice point: an integer hash, so the hills are the same on every
// machine and every run.
float lattice(std::int32_t x, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

float valueNoise(float x, float z, std::uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
    const float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
    const float near = a + (b - a) * tx, far = c + (d - c) * tx;
    return near + (far - near) * tz;
}

// From 0 to 1: the sum of the octaves over the sum of their weights.
float hills(float x, float z, float featureSize, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1, frequency = 1 / featureSize;
    for (std::uint32_t octave = 0; octave < 3; ++octave) {
        sum += amplitude * valueNoise(x * frequency, z * frequency, seed + octave * 101u);
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    return sum / weight;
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
                r.amplitude * fade * hills(x, z, r.featureSize, r.seed);
        }
    ground.set({-half, -half}, r.cell, side, side, std::move(heights));
}

}  // namespace fh
