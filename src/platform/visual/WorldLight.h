// The light and air of the place a scene shows: the sun, the sky's gradient, the ambient light and the
// fog that fades the distance into the sky. A scene builder attaches one from the place's data; the
// renderer lights the world by the first active one, and by its own daylight when there is none.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class WorldLight : public Component {
public:
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.5f));  // the way the light travels
    glm::vec3 sunColor{1.f, 0.96f, 0.88f};
    float sunStrength = 1;
    glm::vec3 ambient{0.42f, 0.48f, 0.52f};  // the sky's light on surfaces facing away from the sun
    glm::vec3 zenith{0.33f, 0.52f, 0.78f};   // the sky straight up
    glm::vec3 horizon{0.62f, 0.74f, 0.84f};  // the sky at the horizon, and the fog's colour
    glm::vec3 fogColor{0.62f, 0.74f, 0.84f};
    float fogStart = 25;  // metres from the eye where the fog begins
    float fogEnd = 110;   // and where nothing of the world is left
};

}  // namespace fh
