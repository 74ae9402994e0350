// A capsule collider standing along the object's up axis: `height` is the full length, caps included.
#pragma once

#include "platform/physics/Collider.h"

namespace fh {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) { setSetting(radius_, radius); }
    float height() const { return height_; }
    void setHeight(float height) { setSetting(height_, height); }
    WorldShape worldShape() const override;
    ShapeSettings shapeSettings() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
};

}  // namespace fh
