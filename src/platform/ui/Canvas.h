// Root of a UI tree; its reference size is the layout space of every RectTransform below it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class Canvas : public Component {
public:
    glm::vec2 referenceSize{1280.f, 720.f};
    int sortOrder = 0;
};

}  // namespace fh
