// The ground's detail texture, made by the game at start: a square that tiles seamlessly, holding in
// its red channel the grass's blades and tufts, in green the dirt's grain and pebbles, in blue the
// leaf litter's scattered leaves, each a brightness around the middle. The ground's shader tints
// each by the place's colour and mixes them by where paths and litter lie.
#pragma once

#include <cstdint>
#include <vector>

namespace fh {

// RGBA, `size` × `size` texels row by row; the same every run. `size` a power of two from 16.
std::vector<std::uint8_t> groundDetailTexture(int size);

}  // namespace fh
