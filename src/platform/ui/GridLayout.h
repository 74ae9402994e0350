// Lays its active children out in a grid of equal cells, centred (or aligned) in its own rectangle: as many
// columns (up to `maxColumns`) as let the cells be drawn largest, so a wide screen shows a few long
// rows and a tall one stacks more, shorter rows; cells shrink only when no column count fits.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace fh {

class GridLayout : public Component {
public:
    glm::vec2 cellSize{200.f, 150.f};  // reference pixels, spacing included
    int maxColumns = 0;                // 0: no limit
    glm::vec2 alignment{0.5f};  // where the cells sit in a larger rectangle: 0 left/top, 1 right/bottom

    // The cell of `child` (a direct child of this object) when the grid is placed at `grid`; the
    // child is then placed in the cell by its own anchors. A child that is not shown gets the grid.
    UiPlacement cellOf(const GameObject& child, const UiPlacement& grid) const;

    struct Shape {
        int columns = 1;
        int rows = 1;
        float scale = 1;  // of the cells, at most 1
    };
    // The best shape for `count` cells of `cell` (canvas pixels) in `room`.
    Shape shapeFor(int count, glm::vec2 cell, glm::vec2 room) const;
};

}  // namespace fh
