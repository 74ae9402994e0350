// Where a moving element is and how large: a UI element (one with a RectTransform) by its anchored
// position and its scale, any other object by its transform. The motion components treat both alike.
#pragma once

#include <glm/glm.hpp>

namespace fh {

class GameObject;

// A UI element's anchored position as (x, y, 0); else the object's world position.
glm::vec3 elementPosition(const GameObject& object);
// A UI element takes x and y (z is ignored).
void setElementPosition(GameObject& object, const glm::vec3& position);
// A UI element's scale as (x, y, 1); else the object's local scale.
glm::vec3 elementScale(const GameObject& object);
void setElementScale(GameObject& object, const glm::vec3& scale);

}  // namespace fh
