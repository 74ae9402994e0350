// Smooth noise from hashed lattice values: the same on every machine and every run for the same
// seed (integer hashing, no library random numbers), for relief and the ground's generated looks.
#pragma once

#include <cstdint>

namespace fh {

// From 0 to 1 for one lattice point.
float latticeValue(std::int32_t x, std::int32_t z, std::uint32_t seed);
// From 0 to 1, smooth between the lattice points (one a unit apart). With a period above 0 the
// lattice repeats every `period` units along x and z, so a square of that side tiles seamlessly.
float valueNoise(float x, float z, std::uint32_t seed, std::int32_t period = 0);
// Octaves of valueNoise, each half the size and half the weight of the one before, over the sum of
// their weights (0 to 1). The first octave's lattice is a unit apart; with a period, it repeats.
float fractalNoise(float x, float z, std::uint32_t seed, int octaves, std::int32_t period = 0);

}  // namespace fh
