// A capsule collider standing along the object's up axis: `height` is the full length, caps included.
#pragma once

#include "platform/physics/Collider.h"

namespace fh {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    WorldShape worldShape() const override;
    ShapeSettings shapeSettings() const override;
};

}  // namespace fh
