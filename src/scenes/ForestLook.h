// What the forest's scenery looks like: the share of each tree kind and its colours, how much
// undergrowth, how thick the grass. The place's data is to say this; until the levels file carries
// it, the builder takes these defaults, here and nowhere else. None of it changes what the simulation
// decides: every tree keeps the collider it always had, and the rest is for the picture only.
#pragma once

#include <glm/glm.hpp>

namespace fh {

struct TreeKindLook {
    float weight = 1;  // share among the forest's trees
    glm::vec3 trunk{0.36f, 0.25f, 0.15f};
    glm::vec3 crown{0.13f, 0.35f, 0.16f};
    float shadowRadius = 1.5f;
};

struct ForestLook {
    // Defaults: the place's data takes over when it offers these.
    TreeKindLook pine{0.6f, {0.36f, 0.25f, 0.15f}, {0.13f, 0.35f, 0.16f}, 1.7f};
    TreeKindLook birch{0.28f, {0.88f, 0.87f, 0.82f}, {0.36f, 0.55f, 0.2f}, 1.5f};
    TreeKindLook dead{0.12f, {0.45f, 0.41f, 0.36f}, {0.f, 0.f, 0.f}, 0.6f};
    float colourSpread = 0.14f;  // each tree's colours vary by up to this part either way
    glm::vec3 rock{0.45f, 0.45f, 0.42f};
    glm::vec3 bush{0.2f, 0.36f, 0.15f};
    glm::vec3 log{0.34f, 0.26f, 0.18f};
    int bushes = 50;  // the undergrowth: bushes, fallen logs and stones, for the picture only
    int logs = 16;
    int stones = 30;
    // Ground cover: clumps a square metre at the most, thinned in patches; the share of ferns.
    float clumpsPerSquareMetre = 1.6f;
    float fernShare = 0.25f;
    glm::vec3 grass{0.33f, 0.5f, 0.19f};
    glm::vec3 dryGrass{0.52f, 0.52f, 0.25f};
    glm::vec3 fern{0.2f, 0.42f, 0.14f};
};

}  // namespace fh
