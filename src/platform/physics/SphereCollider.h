// A sphere collider; its radius grows with the largest axis of the object's scale.
#pragma once

#include "platform/physics/Collider.h"

namespace fh {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    WorldShape worldShape() const override;
    ShapeSettings shapeSettings() const override;
};

}  // namespace fh
