// UI layout.
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/SafeArea.h"

namespace fh {

// Layout is worked out on demand and nothing is cached: placement climbs to the topmost
// RectTransform, then each level on the way back places itself with placeIn inside its parent's
// result. With the default anchors and size, scale 2 and a 1280x720 parent, placeIn gives a
// 200x200 rectangle at 540,260.
UiPlacement RectTransform::placeIn(const UiPlacement& parent) const {
    const UiRect& p = parent.rect;
    const glm::vec2 a0 = p.min + anchorMin * p.size;
    const glm::vec2 a1 = p.min + anchorMax * p.size;
    const glm::vec2 size = (a1 - a0) + sizeDelta * parent.scale;
    const glm::vec2 ref = a0 + (a1 - a0) * pivot;
    const glm::vec2 pivotPoint = ref + anchoredPosition * parent.scale;
    const glm::vec2 scaled = size * scale;
    // The rectangle takes both scale axes, but contents and children inherit only the x one.
    return {{pivotPoint - scaled * pivot, scaled}, parent.scale * scale.x};
}

UiPlacement RectTransform::placement(const UiSpace& space) const {
    UiPlacement parent{{{0.f, 0.f}, space.canvasSize}, 1.f};
    GameObject* p = gameObject().parent();
    if (RectTransform* pr = p ? p->getComponentInParent<RectTransform>() : nullptr) {
        parent = pr->placement(space);
        // A grid hands each of its children a cell of its own.
        if (auto* grid = pr->getComponent<GridLayout>(); grid && grid->enabled())
            parent = grid->cellOf(gameObject(), parent);
    }
    auto* safe = getComponent<SafeArea>();
    if (!safe || !safe->enabled()) return placeIn(parent);
    if (safe->clearOfAds) parent.rect = safeRect(parent.rect, space.covered);
    UiPlacement me = placeIn(parent);
    // Fitting comes last, since it needs the element's final size.
    return safe->fit ? fitInside(me, parent.rect) : me;
}

}  // namespace fh
