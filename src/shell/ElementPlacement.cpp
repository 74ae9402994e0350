// Placement of the elements the motion components move.
#include "shell/ElementPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fh {

// An anchored position has no depth, so z reads as 0 whatever was last passed to
// setElementPosition.
glm::vec3 elementPosition(const GameObject& object) {
    if (const auto* r = object.getComponent<RectTransform>()) return {r->anchoredPosition, 0.f};
    return object.transform.position();
}

// Writes the same quantity elementPosition reads, so a value read from an object can be changed
// and handed back.
void setElementPosition(GameObject& object, const glm::vec3& position) {
    if (auto* r = object.getComponent<RectTransform>())
        r->anchoredPosition = glm::vec2(position);
    else
        object.transform.setPosition(position);
}

glm::vec3 elementScale(const GameObject& object) {
    if (const auto* r = object.getComponent<RectTransform>()) return {r->scale, 1.f};
    return object.transform.localScale();
}

// For an object without a RectTransform this is the local scale, although the position functions
// work in world space.
void setElementScale(GameObject& object, const glm::vec3& scale) {
    if (auto* r = object.getComponent<RectTransform>())
        r->scale = glm::vec2(scale);
    else
        object.transform.setLocalScale(scale);
}

}  // namespace fh
