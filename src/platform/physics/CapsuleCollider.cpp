// World shape of a capsule collider.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace fh {

WorldShape CapsuleCollider::worldShape() const {
    WorldShape s;
    s.type = ShapeType::Capsule;
    const WorldPlacement& w = transform().world();
    glm::vec3 sc = glm::abs(w.scale);
    // The cross-section stays round, so uneven x and z scales take the larger.
    s.radius = radius_ * std::max(sc.x, sc.z);
    // Half the length between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5; at 0
    // the capsule is a sphere.
    float half = std::max(0.f, height_ * sc.y / 2 - s.radius);
    s.center = glm::vec3(w.matrix * glm::vec4(center(), 1.f));
    glm::vec3 up = w.rotation * glm::vec3(0, 1, 0);
    s.a = s.center - up * half;
    s.b = s.center + up * half;
    return s;
}

ShapeSettings CapsuleCollider::shapeSettings() const {
    ShapeSettings s = Collider::shapeSettings();
    // Slots 0 to 2 already hold the centre.
    s.values[3] = radius_;
    s.values[4] = height_;
    return s;
}

}  // namespace fh
