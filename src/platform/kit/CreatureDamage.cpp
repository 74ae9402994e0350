// A creature's health and death.
#include "platform/kit/CreatureDamage.h"

#include "platform/core/App.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

void CreatureDamage::awake() {
    showPosture(gameObject());
}

void CreatureDamage::lateUpdate() {
    // A creature with a behaviour is posed by it.
    if (!getComponent<CreatureAI>()) showPosture(gameObject());
}

void CreatureDamage::onEnable() {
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
    lastHitByPlayer = isPlayer;
    lastAttackerId = attacker ? attacker->id() : 0;
    if (hitBody && glm::length(attackDir) > 1e-6f) hitBody->addForce(glm::normalize(attackDir) * force);
    if (auto* ai = getComponent<CreatureAI>(); ai && hitPoints > 0) ai->Injured(healthFraction());
    if (auto* h = kitHooks(app())) h->creatureDamaged(*this);
    if (hitPoints <= 0) Die();
}

void CreatureDamage::Die() {
    if (dead) return;
    dead = true;
    if (onDeath) onDeath(*this);
    if (auto* ai = getComponent<CreatureAI>()) ai->Die();
    if (auto* marker = getComponent<MinimapMarker>()) marker->setEnabled(false);
    app().destroy(gameObject(), removeBodyDelay);
}

}  // namespace fh
