// A sphere collider; its radius grows with the largest axis of the object's scale.
#pragma once

#include "platform/physics/Collider.h"

namespace fh {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) { setSetting(radius_, radius); }
    WorldShape worldShape() const override;
    ShapeSettings shapeSettings() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace fh
