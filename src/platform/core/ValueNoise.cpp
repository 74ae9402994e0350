// Value noise: a hashed value at each lattice point, blended with a smoothstep between them.
#include "platform/core/ValueNoise.h"

#include <cmath>

namespace fh {

namespace {

// The slope is zero at t = 0 and t = 1, so neighbouring cells meet without a crease.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

std::int32_t wrap(std::int32_t i, std::int32_t period) {
    if (period <= 0) return i;
    const std::int32_t m = i % period;
    // The remainder takes the sign of i: with period 4, -1 stays -1 and becomes 3 here.
    return m < 0 ? m + period : m;
}

}  // namespace

float latticeValue(std::int32_t x, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // A float holds 24 bits exactly, so the largest value gives exactly 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float valueNoise(float x, float z, std::uint32_t seed, std::int32_t period) {
    // Floor, not a plain cast: -0.25 belongs to cell -1 at fraction 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    // Each corner wraps by itself: with period 4, cell 3 blends towards point 0.
    const std::int32_t x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    const std::int32_t z0 = wrap(iz, period), z1 = wrap(iz + 1, period);
    const float a = latticeValue(x0, z0, seed), b = latticeValue(x1, z0, seed);
    const float c = latticeValue(x0, z1, seed), d = latticeValue(x1, z1, seed);
    const float near = a + (b - a) * tx, far = c + (d - c) * tx;
    return near + (far - near) * tz;
}

float fractalNoise(float x, float z, std::uint32_t seed, int octaves, std::int32_t period) {
    float sum = 0, weight = 0, amplitude = 1, scale = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // The period grows with the scale, so octaves repeat over the same span: 4 becomes 8 at
        // scale 2.
        sum += amplitude * valueNoise(x * scale, z * scale, seed + static_cast<std::uint32_t>(octave) * 101u,
                                      period > 0 ? period * static_cast<std::int32_t>(scale) : 0);
        weight += amplitude;
        amplitude *= 0.5f;
        scale *= 2;
    }
    // Needs at least one octave, or weight is 0; three give 1.75.
    return sum / weight;
}

}  // namespace fh
