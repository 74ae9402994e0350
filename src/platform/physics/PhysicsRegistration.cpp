// Registration of the physics component types.
#include "platform/physics/PhysicsRegistration.h"

#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace fh {

void registerPhysicsTypes(Registry& r) {
    r.add<Collider>("Collider", [](TypeBuilder<Collider>& t) { t.field("isTrigger", &Collider::isTrigger); });
    r.add<SphereCollider>(
        "SphereCollider", [](TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); },
        "Collider");
    r.add<BoxCollider>("BoxCollider", nullptr, "Collider");
    r.add<CapsuleCollider>(
        "CapsuleCollider",
        [](TypeBuilder<CapsuleCollider>& t) {
            t.field("radius", &CapsuleCollider::radius);
            t.field("height", &CapsuleCollider::height);
        },
        "Collider");
}

}  // namespace fh
