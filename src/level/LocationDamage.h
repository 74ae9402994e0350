// A hit zone on a creature's body part. Hits arrive here from the kit's weapons, explosions and
// creature attacks; the zone scales the player's damage, hands it to the creature's damage component,
// plays the headshot sound (and maybe slow motion) on a close killing headshot, and publishes what
// every player hit did (PlayerHits): the level counts a headshot from it for every one on a head zone.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/kit/HitReceiver.h"

namespace fh {

class CreatureAI;
class Rigidbody;

class LocationDamage : public Component, public HitReceiver {
public:
    CreatureAI* AIComponent = nullptr;
    float damageMultiplier = 1.0f;
    float damageForce = 2.75f;
    std::string headShot;  // sound clip; empty: no sound and no slow motion
    bool headShotState = false;
    float sloMoKillChance = 0;
    float sloMoTime = 0.9f;
    Transform* myTransform = nullptr;
    Rigidbody* thisRigidBody = nullptr;
    bool isHead = false;

    static constexpr float kHeadShotRange = 15;  // a killing headshot closer than this plays the effect

    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, GameObject* attacker,
                     bool isPlayer, bool isExplosion) override;
    bool weakSpot() const override { return isHead; }

    void onEnable() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace fh
