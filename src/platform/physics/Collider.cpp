// Colliders join the physics world while active and enabled.
#include "platform/physics/Collider.h"

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::setTrigger(bool trigger) {
    setSetting(isTrigger_, trigger);
}

void Collider::setCenter(const glm::vec3& center) {
    setSetting(center_, center);
}

void Collider::settingEdited() {
    gameObject().transform.noteEdit();
}

ShapeSettings Collider::shapeSettings() const {
    ShapeSettings s;
    s.values = {center_.x, center_.y, center_.z};
    s.trigger = isTrigger_;
    return s;
}

bool Collider::compareTag(const std::string& tag) const {
    return gameObject().tag() == tag;
}

void Collider::onEnable() {
    PhysicsWorld::of(app()).add(*this);
}

// Disabling, deactivating and destroying all pass through here, so every contact the collider had
// ends with its exit while both sides still exist.
void Collider::onDisable() {
    if (auto* world = app().findService<PhysicsWorld>()) world->remove(*this);
}

void Collider::onDestroy() {
    if (auto* world = app().findService<PhysicsWorld>()) world->forget(*this);
}

}  // namespace fh
