// The round map in a corner of the HUD: where the marked things are around the one who looks at it,
// turned so their heading points up. The player fills it every frame; the renderer draws it inside
// `frame`'s rectangle on the HUD, or in the bottom-left corner when it has none.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class GameObject;

class Minimap final : public Component {
public:
    struct Blip {
        glm::vec3 position{0.f};
        glm::vec4 color{1.f};
    };
    glm::vec3 centre{0.f};  // world position of the map's middle
    float heading = 0;      // degrees of yaw that point up on the map
    std::vector<Blip> blips;
    // A HUD element with an image (it may be clear) that the map is fitted into, as a circle.
    GameObject* frame = nullptr;
};

}  // namespace fh
