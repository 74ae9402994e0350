// The part of the screen clear of ads and of the screen's insets.
#include "platform/ui/SafeArea.h"

#include <algorithm>

namespace fh {

UiRect safeRect(const UiRect& area, const std::vector<UiRect>& covered) {
    UiRect r = area;
    for (const UiRect& c : covered) {
        const glm::vec2 lo = glm::max(r.min, c.min), hi = glm::min(r.max(), c.max());
        if (hi.x <= lo.x || hi.y <= lo.y) continue;  // clear of it already
        const UiRect cuts[] = {
            {{r.min.x, c.max().y}, {r.size.x, r.max().y - c.max().y}},  // below it
            {r.min, {r.size.x, c.min.y - r.min.y}},                     // above it
            {{c.max().x, r.min.y}, {r.max().x - c.max().x, r.size.y}},  // right of it
            {r.min, {c.min.x - r.min.x, r.size.y}},                     // left of it
        };
        const UiRect* best = &cuts[0];
        for (const UiRect& cut : cuts)
            if (cut.area() > best->area()) best = &cut;
        if (best->area() <= 0.f) return area;
        r = *best;
    }
    return r;
}

UiRect clearOf(const UiRect& area, const UiRect& room) {
    const glm::vec2 lo = glm::max(area.min, room.min), hi = glm::min(area.max(), room.max());
    if (hi.x <= lo.x || hi.y <= lo.y) return area;
    return {lo, hi - lo};
}

UiPlacement fitInside(UiPlacement placed, const UiRect& room) {
    const glm::vec2 size = placed.rect.size;
    if (size.x <= 0 || size.y <= 0 || room.size.x <= 0 || room.size.y <= 0) return placed;
    const float f = std::min({1.f, room.size.x / size.x, room.size.y / size.y});
    const glm::vec2 centre = placed.rect.min + size * 0.5f;
    placed.rect.size = size * f;
    placed.rect.min = centre - placed.rect.size * 0.5f;
    placed.scale *= f;
    // Moved back inside where it sticks out.
    placed.rect.min =
        glm::clamp(placed.rect.min, room.min, glm::max(room.min, room.max() - placed.rect.size));
    return placed;
}

}  // namespace fh
