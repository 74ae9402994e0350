// Base of the three collider shapes. A collider is solid (contacts report a collision when they
// begin) or a trigger (contacts report enter, stay every physics step, and exit). It takes part in
// physics while it is active and enabled; its layer is its object's layer.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/physics/Geometry.h"

namespace fh {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.f};  // offset from the object's origin, in local units

    // The shape in world space at the object's current placement.
    virtual WorldShape worldShape() const = 0;
    // The body the collider moves with (on its object or a parent); none for static scenery.
    Rigidbody* attachedRigidbody() const;
    bool compareTag(const std::string& tag) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace fh
