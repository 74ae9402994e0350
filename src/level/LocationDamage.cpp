// Hit zones: damage scaling, the killing-headshot effect and the record of each player hit.
#include "level/LocationDamage.h"

#include <glm/glm.hpp>

#include "level/PlayerHits.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundPlayer.h"

namespace fh {

// Takes a hit on one body part and passes it to the creature that owns the part. A hit goes
// through ApplyDamage to the CreatureDamage found beside AIComponent, and the hit points left
// after that call decide whether the kill effect plays. The collision and trigger callbacks use
// the same AIComponent reference, to separate living bodies from dead ones and to switch the
// creature's minimap marker. The body and transform cached here go with later hits, and clearing
// headShotState lets the kill effect play again after a re-enable.
void LocationDamage::onEnable() {
    myTransform = &transform();
    thisRigidBody = gameObject().getComponentInParent<Rigidbody>();
    headShotState = false;
}

void LocationDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                 GameObject* attacker, bool isPlayer, bool isExplosion) {
    CreatureDamage* target = AIComponent ? AIComponent->getComponent<CreatureDamage>() : nullptr;
    if (!target) {
        Log::warning("LocationDamage on " + gameObject().path() +
                     ": a body part was hit without a reference to its creature's AI component; "
                     "the AIComponent reference must be set where the creature is built");
        return;
    }
    if (!isPlayer) {
        if (AIComponent) AIComponent->feelHit(false);
        target->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody,
                            damageForce);
        return;
    }
    const bool wasAlive = target->hitPoints > 0;
    // A tough kind takes a share of a body shot and is not shoved by it.
    const bool shrugged = AIComponent && AIComponent->feelHit(!isHead && !isExplosion);
    const float felt = shrugged ? AIComponent->behaviour.toughness.bodyDamage : 1.f;
    target->ApplyDamage(damageMultiplier * damage * felt, attackDir, attackerPos, attacker, true, isExplosion,
                        thisRigidBody, shrugged ? 0.f : damageForce);

    const glm::vec3 here = myTransform ? myTransform->position() : transform().position();
    if (!headShot.empty() && !headShotState && target->hitPoints <= 0 &&
        glm::distance(here, attackerPos) < kHeadShotRange && !isExplosion) {
        SoundPlay s;
        s.clip = headShot;
        s.position = here;
        s.volume = 0.6f;
        s.spatialBlend = 0;
        s.pitch = 1;
        s.minDistance = 1;
        s.maxDistance = 500;
        SoundPlayer::of(app()).playAtPoint(app(), s);
        if (sloMoKillChance >= static_cast<float>(app().random().value())) {
            FPSPlayer* player = AIComponent->player ? AIComponent->player : app().findFirst<FPSPlayer>();
            if (player) player->StartSlowMotion(sloMoTime);
        }
        headShotState = true;
    }
    // Told once the damage has been dealt in full: a killing hit has already ended the wave, and the
    // level's quota test has seen the count without this headshot.
    PlayerHit hit;
    hit.creature = target;
    hit.head = isHead;
    hit.creatureAlive = wasAlive;
    hit.killed = wasAlive && target->hitPoints <= 0;
    hit.explosion = isExplosion;
    if (const WeaponSet* gun = attacker ? attacker->getComponent<WeaponSet>() : nullptr;
        gun && gun->shotInFlight() != 0)
        hit.gun = gun;
    PlayerHits::of(app()).publish(hit);
}

// A dead creature's zones stop pushing against living ones. Only another creature's zone is touched:
// a trail camera or any other item is left alone, as it carries no zone.
void LocationDamage::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.collider) return;
    if (!AIComponent || !AIComponent->enabled()) return;
    auto* other = collision.gameObject->getComponent<LocationDamage>();
    if (!other || !other->AIComponent || other->AIComponent->enabled()) return;
    if (auto* mine = getComponent<Collider>())
        if (auto* world = app().findService<PhysicsWorld>())
            world->ignoreCollision(*collision.collider, *mine);
}

// The marker follows the trigger tagged "Radar": on while it overlaps this zone, off when it
// leaves.
void LocationDamage::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Radar" || !AIComponent) return;
    if (auto* marker = AIComponent->getComponent<MinimapMarker>()) marker->setEnabled(true);
}

void LocationDamage::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() != "Radar" || !AIComponent) return;
    if (auto* marker = AIComponent->getComponent<MinimapMarker>()) marker->setEnabled(false);
}

}  // namespace fh
