// Registration of the physics component types.
#include "platform/physics/PhysicsRegistration.h"

#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace fh {

// Registers the collider types by name, with the properties that can be read and set through them.
// Collider comes first with the shared isTrigger property, and each shape passes its name as the
// last argument. Properties are bound to getter and setter pairs, so a write goes through the
// collider's own setter.
void registerPhysicsTypes(Registry& r) {
    r.add<Collider>("Collider", [](TypeBuilder<Collider>& t) {
        t.property<bool>("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
    });
    r.add<SphereCollider>(
        "SphereCollider",
        [](TypeBuilder<SphereCollider>& t) {
            t.property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius);
        },
        "Collider");
    // Has no property callback, so this call exposes nothing of the box's own.
    r.add<BoxCollider>("BoxCollider", nullptr, "Collider");
    r.add<CapsuleCollider>(
        "CapsuleCollider",
        [](TypeBuilder<CapsuleCollider>& t) {
            t.property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
            t.property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
        },
        "Collider");
}

}  // namespace fh
