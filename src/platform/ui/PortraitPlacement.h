// A second place for a UI element on a screen taller than wide: there its anchors and pivot are
// `anchor` and its offset `offset` (its size stays), so a row that fits along a landscape screen's
// top edge can stack on a portrait one instead of running into its neighbours.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class PortraitPlacement : public Component {
public:
    glm::vec2 anchor{0.5f};  // 0,0 top-left of the parent, 1,1 bottom-right
    glm::vec2 offset{0.f};   // the pivot's offset from the anchor, y down
};

}  // namespace fh
