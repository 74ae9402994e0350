// Impact reports.
#include "gear/BounceCounter.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "shell/SheetDataConnector.h"

namespace fh {

// Sends the object's name and the length of the relative velocity for each new collision, while
// tracking is on and a connector is set.
void BounceCounter::onCollisionEnter(const Collision& collision) {
    if (!trackBounces || !conn) return;
    conn->SaveDataOnTheCloud(gameObject().name(), glm::length(collision.relativeVelocity));
}

}  // namespace fh
