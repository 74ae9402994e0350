// The light and air of the place a scene shows: the sun, the sky's gradient, the ambient light and the
// fog that fades the distance into the sky. A scene builder attaches one from the place's data; the
// renderer lights the world by the first active one, and by its own daylight when there is none.
// Creatures drawn as their kinds' animals take the fog from further out than the scenery does, so
// that a player can tell one kind from another across a clearing; by the fog's end they are gone too.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class WorldLight : public Component {
public:
    // The defaults are the game's daylight as it was before places had a light of their own.
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.5f));  // the way the light travels
    glm::vec3 sunColor{1.f, 0.96f, 0.86f};
    float sunStrength = 0.75f;
    glm::vec3 ambient{0.377f, 0.442f, 0.496f};  // the sky's light on surfaces facing away from the sun
    glm::vec3 zenith{0.4675f, 0.612f, 0.731f};  // the sky straight up
    glm::vec3 horizon{0.72f, 0.819f, 0.882f};   // the sky at the horizon, and the fog's colour
    glm::vec3 fogColor{0.72f, 0.819f, 0.882f};
    float fogStart = 0;           // metres from the eye where the fog begins
    float fogEnd = 110;           // and where nothing of the world is left
    float creatureFogStart = 35;  // where it begins on the creatures (never nearer than fogStart)
};

}  // namespace fh
