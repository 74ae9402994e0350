// A creature's health and death. Damage is ignored once the health is 0 or less, so each death
// happens once. Death: the death event, the creature falls and stops, and its object is removed
// `removeBodyDelay` seconds later. The game's fields `isFriendly` and `characterNumber` ride along.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/kit/CreaturePose.h"

namespace fh {

class CreatureAI;
class Rigidbody;

class CreatureDamage final : public Component {
public:
    float hitPoints = 100;
    float initialHitPoints = 100;  // taken from hitPoints whenever the creature is enabled
    bool dead = false;
    float removeBodyDelay = 30;  // seconds of game time from death to removal; below 0 the body stays
    static constexpr int kMostWounds = 6;
    int wounds = 0;           // wound marks on the body
    double lastHitTime = -1;  // game time of the latest damage, -1 before the first

    // The game's own fields.
    bool isFriendly = false;
    int characterNumber = 0;  // index of this creature's health bar on the HUD

    bool lastHitByPlayer = false;
    std::uint64_t lastAttackerId = 0;  // object id of the last attacker, 0 for none

    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, GameObject* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody, float force);
    // A mark where a shot struck `part` (the creature's object or one below it), at `localPoint` in
    // the part's own space; the first few stay on the body.
    void Wound(GameObject& part, const glm::vec3& localPoint);
    float healthFraction() const { return initialHitPoints > 0 ? hitPoints / initialHitPoints : 0.f; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

private:
    void Die();
    CreaturePose pose_;
};

}  // namespace fh
