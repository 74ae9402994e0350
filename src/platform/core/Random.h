// The seeded random source. Its own mapping from the generator to ranges keeps a seed's sequence the
// same on every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace fh {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint32_t seed) {
        seed_ = seed;
        engine_.seed(seed);
    }
    std::uint32_t seed() const { return seed_; }

    // [min, max): the upper bound is excluded, as the game's picks expect. max <= min gives min.
    int range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(engine_() % static_cast<std::uint32_t>(max - min));
    }
    // [min, max], both included.
    float range(float min, float max) { return min + (max - min) * static_cast<float>(value()); }
    // [0, 1]
    double value() { return engine_() / 4294967295.0; }

private:
    std::uint32_t seed_ = 1;
    std::mt19937 engine_;
};

}  // namespace fh
