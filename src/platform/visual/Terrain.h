// The ground as the renderer draws it: the relief's grid of heights (world x and z, the object's own
// placement aside) over a square floor, and the colours its texture mixes (grass, dirt paths, leaf
// litter). The scene builder fills it from the same heights the physics world's ground holds, so the
// ground drawn is the ground walked on. Without heights the floor is flat at height 0.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class Terrain : public Component {
public:
    float halfSize = 60;  // the floor reaches this far from the centre along x and z
    // The grid, row by row along z from `origin` (its smallest x and z), a point every `cell` metres.
    glm::vec2 origin{0.f};
    float cell = 2;
    int columns = 0, rows = 0;
    std::vector<float> heights;
    glm::vec3 grass{0.27f, 0.4f, 0.2f};
    glm::vec3 dirt{0.4f, 0.31f, 0.21f};
    glm::vec3 litter{0.44f, 0.32f, 0.18f};
    unsigned seed = 1;  // where the paths wind and the litter lies
    // Raised by whoever changes the fields above, so a drawn copy knows to be made again.
    unsigned revision = 0;
};

}  // namespace fh
