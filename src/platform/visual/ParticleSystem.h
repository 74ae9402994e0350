// A small particle emitter: what a marker glows with. The renderer draws it as a ring of particles
// turning about the object, in the start colour; headless runs keep only the values.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class ParticleSystem : public Component {
public:
    glm::vec4 startColor{1.f};
    float radius = 0.45f;  // of the ring, world units
    int count = 12;        // particles on the ring
    float particleSize = 0.1f;
    float turnsPerSecond = 0.5f;
};

}  // namespace fh
