// The grid of equal cells.
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace fh {

// Two steps place a child: cellOf counts the shown children, has shapeFor try each column count
// for the largest cells, then turns the child's position in that count into a rectangle, filling
// rows from the left. Hidden children take no cell, so the others close up when one is switched
// off.
GridLayout::Shape GridLayout::shapeFor(int count, glm::vec2 cell, glm::vec2 room) const {
    Shape best;
    if (count <= 0 || cell.x <= 0 || cell.y <= 0) return best;
    // Below zero, so that a candidate of scale 0 (no room) is still taken.
    best.scale = -1;
    const int most = maxColumns > 0 ? std::min(count, maxColumns) : count;
    for (int columns = 1; columns <= most; ++columns) {
        // Rounds up: 5 cells in 2 columns need 3 rows.
        const int rows = (count + columns - 1) / columns;
        const float s = std::min({1.f, room.x / (cell.x * static_cast<float>(columns)),
                                  room.y / (cell.y * static_cast<float>(rows))});
        // More columns win a tie: fewer, longer rows read as a grid.
        if (s >= best.scale) best = {columns, rows, s};
    }
    best.scale = std::max(best.scale, 0.f);
    return best;
}

UiPlacement GridLayout::cellOf(const GameObject& child, const UiPlacement& grid) const {
    int index = -1, count = 0;
    for (const GameObject* c : gameObject().children()) {
        if (!c->activeSelf() || !c->getComponent<RectTransform>()) continue;
        if (c == &child) index = count;
        ++count;
    }
    // Also the way out for an object that is no direct child; past here count is at least 1.
    if (index < 0) return grid;
    const glm::vec2 cell = cellSize * grid.scale;
    const Shape shape = shapeFor(count, cell, grid.rect.size);
    const glm::vec2 step = cell * shape.scale;
    const glm::vec2 whole =
        step * glm::vec2(static_cast<float>(shape.columns), static_cast<float>(shape.rows));
    // The spare room is shared out by alignment: with 100 pixels over, 0.5 leaves 50 before the
    // cells.
    const glm::vec2 origin = grid.rect.min + (grid.rect.size - whole) * alignment;
    const int column = index % shape.columns, row = index / shape.columns;
    const glm::vec2 at(static_cast<float>(column), static_cast<float>(row));
    return {{origin + at * step, step}, grid.scale * shape.scale};
}

}  // namespace fh
