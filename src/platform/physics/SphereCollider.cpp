// World shape of a sphere collider.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace fh {

WorldShape SphereCollider::worldShape() const {
    WorldShape s;
    s.type = ShapeType::Sphere;
    const WorldPlacement& w = transform().world();
    s.center = glm::vec3(w.matrix * glm::vec4(center(), 1.f));
    // Absolute values keep a mirrored axis from losing its size: scale (-2, 1, 1) with radius 0.5
    // gives 1.0, not 0.5.
    glm::vec3 sc = glm::abs(w.scale);
    s.radius = radius_ * std::max({sc.x, sc.y, sc.z});
    return s;
}

ShapeSettings SphereCollider::shapeSettings() const {
    ShapeSettings s = Collider::shapeSettings();
    // The physics world compares these settings with the kept ones, so a radius left out here
    // could leave a stale sphere in the scenery cache.
    s.values[3] = radius_;
    return s;
}

}  // namespace fh
