// Placement of a UI element inside its parent's rectangle: anchors, pivot, offset, size, scale and
// rotation, in reference pixels of the canvas.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

struct UiRect {
    glm::vec2 min{0.f};  // top-left corner, y down
    glm::vec2 size{0.f};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};  // 0,0 top-left of the parent, 1,1 bottom-right
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};    // pivot's offset from the anchors' reference point, y down
    glm::vec2 sizeDelta{100.f, 100.f};  // size beyond the anchors' span
    glm::vec2 scale{1.f};
    float rotation = 0;  // degrees, clockwise

    // Anchors to the parent's whole rectangle with no margin.
    void stretch() {
        anchorMin = glm::vec2(0.f);
        anchorMax = glm::vec2(1.f);
        sizeDelta = glm::vec2(0.f);
        anchoredPosition = glm::vec2(0.f);
    }

    // The rectangle inside a parent rectangle (scale taken about the pivot; rotation is not applied).
    UiRect rectIn(const UiRect& parent) const;
    // The rectangle on a canvas of `canvasSize`, through the parents' RectTransforms.
    UiRect screenRect(glm::vec2 canvasSize) const;
};

}  // namespace fh
