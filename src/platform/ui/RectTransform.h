// Placement of a UI element inside its parent's rectangle: anchors, pivot, offset, size, scale and
// rotation, in reference pixels of the canvas.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

struct UiRect {
    glm::vec2 min{0.f};  // top-left corner, y down
    glm::vec2 size{0.f};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    glm::vec2 max() const { return min + size; }
    float area() const { return size.x > 0 && size.y > 0 ? size.x * size.y : 0.f; }
};

// What the layout of one canvas knows: its size, the parts of it that ads cover, and the edges that a
// notch, rounded corners or a home bar take (canvas pixels: left, top, right, bottom); elements marked
// with a SafeArea keep clear of both.
struct UiSpace {
    glm::vec2 canvasSize{0.f};
    std::vector<UiRect> covered;
    glm::vec4 insets{0.f};
    // The canvas less its insets; the whole canvas when the insets leave nothing.
    UiRect safeRect() const;
};

// Where an element sits and how large its contents are drawn: `scale` is what one reference pixel
// of the element's own sizes (and its children's, and its text's) measures on the canvas.
struct UiPlacement {
    UiRect rect;
    float scale = 1;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};  // 0,0 top-left of the parent, 1,1 bottom-right
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};    // pivot's offset from the anchors' reference point, y down
    glm::vec2 sizeDelta{100.f, 100.f};  // size beyond the anchors' span
    glm::vec2 scale{1.f};               // taken about the pivot; its children are scaled with it
    float rotation = 0;                 // degrees, clockwise

    // Anchors to the parent's whole rectangle with no margin.
    void stretch() {
        anchorMin = glm::vec2(0.f);
        anchorMax = glm::vec2(1.f);
        sizeDelta = glm::vec2(0.f);
        anchoredPosition = glm::vec2(0.f);
    }

    // The placement inside a parent's placement: offsets and sizes grow with the parent's scale.
    UiPlacement placeIn(const UiPlacement& parent) const;
    // The placement on a canvas, through the parents' RectTransforms and the layouts above (a
    // parent's GridLayout, the element's own SafeArea).
    UiPlacement placement(const UiSpace& space) const;
    UiRect screenRect(glm::vec2 canvasSize) const { return placement(UiSpace{canvasSize, {}, {}}).rect; }

private:
    UiPlacement placeAt(const UiPlacement& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 piv,
                        glm::vec2 position) const;
};

}  // namespace fh
