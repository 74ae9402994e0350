// A creature's health and death.
#include "platform/kit/CreatureDamage.h"

#include "platform/core/App.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/visual/Shape.h"

namespace fh {

// Takes hits off a creature's health and, once none is left, stops its behaviour, hides its
// minimap marker and schedules its object's removal. ApplyDamage drives this: it records the hit,
// tells the behaviour and the hook, then calls Die. After awake, the posture is refreshed here
// only while no enabled behaviour is there to do it.
void CreatureDamage::awake() {
    pose_.show(gameObject());
}

void CreatureDamage::lateUpdate() {
    // A creature with a behaviour is posed by it while the behaviour runs; a dead one's is switched
    // off, and would leave it posed as it stood when it died.
    pose_.find(gameObject());
    if (!pose_.behaviour() || !pose_.behaviour()->enabled()) pose_.show(gameObject());
}

void CreatureDamage::onEnable() {
    // A creature enabled with 60 hit points has 60 as its full health, so 30 left gives a
    // healthFraction of 0.5.
    initialHitPoints = hitPoints;
    if (auto* h = kitHooks(app())) h->creatureEnabled(*this);
}

void CreatureDamage::update() {
    if (auto* h = kitHooks(app())) h->creatureFrame(*this);
}

void CreatureDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 /*attackerPos*/,
                                 GameObject* attacker, bool isPlayer, bool /*isExplosion*/,
                                 Rigidbody* hitBody, float force) {
    if (hitPoints <= 0) return;
    hitPoints -= damage;
    lastHitTime = app().time().time();
    lastHitByPlayer = isPlayer;
    lastAttackerId = attacker ? attacker->id() : 0;
    // A direction of no length cannot be normalized, so such a hit gives no shove.
    if (hitBody && glm::length(attackDir) > 1e-6f) hitBody->addForce(glm::normalize(attackDir) * force);
    // A killing hit skips both calls and leaves the behaviour to Die.
    if (auto* ai = getComponent<CreatureAI>(); ai && hitPoints > 0) {
        ai->Injured(healthFraction());
        ai->Hurt();
    }
    // The hook runs before Die, so even on a killing hit it finds `dead` still false.
    if (auto* h = kitHooks(app())) h->creatureDamaged(*this);
    if (hitPoints <= 0) Die();
}

void CreatureDamage::Die() {
    if (dead) return;
    dead = true;
    if (auto* ai = getComponent<CreatureAI>()) ai->Die();
    if (auto* marker = getComponent<MinimapMarker>()) marker->setEnabled(false);
    if (removeBodyDelay >= 0) app().destroy(gameObject(), removeBodyDelay);
}

void CreatureDamage::Wound(GameObject& part, const glm::vec3& localPoint) {
    if (wounds >= kMostWounds) return;
    ++wounds;
    // As a child of the struck part, the mark moves with it.
    GameObject& mark = app().createObject("Wound" + std::to_string(wounds), &part);
    mark.transform.setLocalPosition(localPoint);
    auto& s = mark.addComponent<Shape>();
    s.kind = ShapeKind::Sphere;
    s.size = glm::vec3(0.26f);
    s.color = {0.8f, 0.06f, 0.05f, 1.f};
}

}  // namespace fh
