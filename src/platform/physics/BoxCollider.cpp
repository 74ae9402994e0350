// World shape of a box collider.
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace fh {

WorldShape BoxCollider::worldShape() const {
    WorldShape s;
    s.type = ShapeType::Box;
    const WorldPlacement& w = transform().world();
    s.center = glm::vec3(w.matrix * glm::vec4(center(), 1.f));
    s.axes = glm::mat3_cast(w.rotation);
    // A mirrored object has a negative scale, and abs keeps the half extents positive: size 2 at
    // scale -3 gives 3.
    s.half = glm::abs(size_ * w.scale) * 0.5f;
    return s;
}

ShapeSettings BoxCollider::shapeSettings() const {
    ShapeSettings s = Collider::shapeSettings();
    // The base call has filled slots 0 to 2 with the centre, so the sizes follow it.
    s.values[3] = size_.x;
    s.values[4] = size_.y;
    s.values[5] = size_.z;
    return s;
}

}  // namespace fh
