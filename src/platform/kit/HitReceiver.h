// What a weapon, projectile, explosion or creature attack calls on the object whose collider it hit;
// `attacker` is the attacking object (its transform is the attacker's placement).
// The game's hit zones implement it.
#pragma once

#include <glm/glm.hpp>

namespace fh {

class GameObject;

class HitReceiver {
public:
    virtual ~HitReceiver() = default;
    virtual void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, GameObject* attacker,
                             bool isPlayer, bool isExplosion) = 0;
    // The zone is a weak spot (a head): the shot's feedback shows its own marker for it.
    virtual bool weakSpot() const { return false; }
};

}  // namespace fh
