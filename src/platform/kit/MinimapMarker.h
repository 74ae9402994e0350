// A creature's marker on the minimap: drawn while the component is enabled.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class MinimapMarker final : public Component {
public:
    glm::vec4 color{0.95f, 0.25f, 0.2f, 1.f};  // its dot's colour on the minimap
};

}  // namespace fh
