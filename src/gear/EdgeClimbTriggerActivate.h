// A volume that switches another collider on the first time anything enters it (a ledge that
// becomes climbable once approached); it never switches it off again.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class BoxCollider;

class EdgeClimbTriggerActivate : public Component {
public:
    BoxCollider* triggerToActivate = nullptr;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace fh
