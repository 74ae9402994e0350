// The player of the shooter kit: health, the invisible and invulnerable flags, damage and death.
// Grown by the hunt (movement, crosshair, slow motion); the game hooks into damage and death.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class FPSPlayer : public Component {
public:
    float hitPoints = 100;
    float maximumHitPoints = 100;
    bool invisible = false;     // creatures neither see nor hear the player while set
    bool invulnerable = false;  // damage is ignored while set
    bool dead = false;

    // Hooks the game places into the kit (the kit knows nothing of levels).
    std::function<void(float damage, const glm::vec3& attackerPosition, bool melee)> onDamaged;
    std::function<void()> onDied;

    void ApplyDamage(float damage, const glm::vec3& attackerPosition = glm::vec3(0.f), bool melee = false);
    void RestoreHealth() {
        hitPoints = maximumHitPoints;
        dead = false;
    }

private:
    void Die();
};

}  // namespace fh
