// The kit's player: damage and death.
#include "platform/kit/FPSPlayer.h"

namespace fh {

void FPSPlayer::ApplyDamage(float damage, const glm::vec3& attackerPosition, bool melee) {
    if (dead || invulnerable || damage <= 0) return;
    hitPoints -= damage;
    if (hitPoints < 0) hitPoints = 0;
    if (onDamaged) onDamaged(damage, attackerPosition, melee);
    if (hitPoints <= 0) Die();
}

void FPSPlayer::Die() {
    dead = true;
    if (onDied) onDied();
}

}  // namespace fh
