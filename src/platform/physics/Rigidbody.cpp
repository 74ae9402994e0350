// A rigidbody tells the physics world when it comes and goes, so colliders find their body again.
#include "platform/physics/Rigidbody.h"

#include "platform/core/App.h"
#include "platform/physics/PhysicsWorld.h"

namespace fh {

void Rigidbody::onEnable() {
    if (auto* world = app().findService<PhysicsWorld>()) world->bodiesChanged();
    measured_ = false;
}

void Rigidbody::onDisable() {
    if (auto* world = app().findService<PhysicsWorld>()) world->bodiesChanged();
}

}  // namespace fh
