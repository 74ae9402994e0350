// Switching a collider on from a trigger volume.
#include "gear/EdgeClimbTriggerActivate.h"

#include "platform/physics/BoxCollider.h"

namespace fh {

void EdgeClimbTriggerActivate::onTriggerEnter(Collider&) {
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}

}  // namespace fh
