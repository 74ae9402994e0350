// UI layout.
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PortraitPlacement.h"
#include "platform/ui/SafeArea.h"

namespace fh {

UiRect UiSpace::safeRect() const {
    const UiRect r{{insets.x, insets.y}, canvasSize - glm::vec2(insets.x + insets.z, insets.y + insets.w)};
    return r.size.x > 0 && r.size.y > 0 ? r : UiRect{{0.f, 0.f}, canvasSize};
}

UiPlacement RectTransform::placeIn(const UiPlacement& parent) const {
    return placeAt(parent, anchorMin, anchorMax, pivot, anchoredPosition);
}

// Both the normal and the portrait placement end here, so they share one arithmetic and differ
// only in anchors, pivot and offset.
UiPlacement RectTransform::placeAt(const UiPlacement& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 piv,
                                   glm::vec2 position) const {
    const UiRect& p = parent.rect;
    const glm::vec2 a0 = p.min + aMin * p.size;
    const glm::vec2 a1 = p.min + aMax * p.size;
    // The anchors' span is already in canvas pixels, so only sizeDelta takes the parent's scale: a
    // 640-wide parent at scale 0.5, anchors 0 to 1 and sizeDelta -40 give 640 - 20 = 620.
    const glm::vec2 size = (a1 - a0) + sizeDelta * parent.scale;
    const glm::vec2 ref = a0 + (a1 - a0) * piv;
    const glm::vec2 pivotPoint = ref + position * parent.scale;
    const glm::vec2 scaled = size * scale;
    // Subtracting the scaled size times the pivot keeps the pivot point still as scale changes.
    // Contents get one factor, taken from scale.x.
    return {{pivotPoint - scaled * piv, scaled}, parent.scale * scale.x};
}

// Recurses up to the outermost RectTransform, which is placed in the whole canvas at scale 1.
UiPlacement RectTransform::placement(const UiSpace& space) const {
    UiPlacement parent{{{0.f, 0.f}, space.canvasSize}, 1.f};
    GameObject* p = gameObject().parent();
    if (RectTransform* pr = p ? p->getComponentInParent<RectTransform>() : nullptr) {
        parent = pr->placement(space);
        // A grid hands each of its children a cell of its own.
        if (auto* grid = pr->getComponent<GridLayout>(); grid && grid->enabled())
            parent = grid->cellOf(gameObject(), parent);
    }
    // A screen taller than wide may want the element elsewhere.
    const PortraitPlacement* tall = getComponent<PortraitPlacement>();
    const bool portrait = tall && tall->enabled() && space.canvasSize.y > space.canvasSize.x;
    auto place = [&](const UiPlacement& in) {
        // Equal anchors span nothing, so in portrait the size is sizeDelta alone; a stretched
        // element with sizeDelta 0 would vanish.
        return portrait ? placeAt(in, tall->anchor, tall->anchor, tall->anchor, tall->offset) : placeIn(in);
    };
    auto* safe = getComponent<SafeArea>();
    if (!safe || !safe->enabled()) return place(parent);
    // Narrowing the parent's rectangle before placing makes the anchors refer to the clear part;
    // its scale stays, so only the fit below shrinks contents.
    parent.rect = clearOf(parent.rect, space.safeRect());
    if (safe->clearOfAds) parent.rect = safeRect(parent.rect, space.covered);
    UiPlacement me = place(parent);
    return safe->fit ? fitInside(me, parent.rect) : me;
}

}  // namespace fh
