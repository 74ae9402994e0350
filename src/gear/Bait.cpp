// Bait meat.
#include "gear/Bait.h"

#include <cmath>

#include "platform/core/App.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"

namespace fh {

namespace {
float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

void Bait::update() {
    const glm::vec3 at = transform().position();
    for (CreatureAI* ai : app().findAll<CreatureAI>()) {
        if (!ai->enabled() || ai->lured || ai->huntPlayer || ai->hideFromPlayer) continue;
        if (auto* d = ai->getComponent<CreatureDamage>(); d && d->dead) continue;
        if (flatDistance(ai->transform().position(), at) <= range) ai->Lure(at);
    }
}

// Gone (eaten, or its time up): the creatures it drew go back to their rounds. A creature drawn to
// other meat meanwhile keeps feeding there.
void Bait::onDisable() {
    const glm::vec3 at = transform().position();
    for (CreatureAI* ai : app().findAll<CreatureAI>(true))
        if (ai->lured && flatDistance(ai->lurePoint, at) < 1e-3f) ai->Unlure();
}

}  // namespace fh
