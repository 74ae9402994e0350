// UI layout.
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace fh {

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const glm::vec2 a0 = parent.min + anchorMin * parent.size;
    const glm::vec2 a1 = parent.min + anchorMax * parent.size;
    const glm::vec2 size = (a1 - a0) + sizeDelta;
    const glm::vec2 ref = a0 + (a1 - a0) * pivot;
    const glm::vec2 pivotPoint = ref + anchoredPosition;
    const glm::vec2 scaled = size * scale;
    return {pivotPoint - scaled * pivot, scaled};
}

UiRect RectTransform::screenRect(glm::vec2 canvasSize) const {
    UiRect parentRect{{0.f, 0.f}, canvasSize};
    if (GameObject* p = gameObject().parent())
        if (auto* pr = p->getComponentInParent<RectTransform>()) parentRect = pr->screenRect(canvasSize);
    return rectIn(parentRect);
}

}  // namespace fh
