// A box collider turned with its object: `size` is the full extent along the object's axes.
#pragma once

#include "platform/physics/Collider.h"

namespace fh {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.f};
    WorldShape worldShape() const override;
    ShapeSettings shapeSettings() const override;
};

}  // namespace fh
