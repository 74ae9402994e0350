// A box collider turned with its object: `size` is the full extent along the object's axes.
#pragma once

#include "platform/physics/Collider.h"

namespace fh {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size) { setSetting(size_, size); }
    WorldShape worldShape() const override;
    ShapeSettings shapeSettings() const override;

private:
    glm::vec3 size_{1.f};
};

}  // namespace fh
