// An arrow stuck in something: kinematic and a trigger while it sits there. Loosened, it drops to
// the forest floor, where it can be picked up again.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class StuckArrow : public Component {
public:
    bool falling = false;
    float fallSpeed = 0;  // metres per second, downwards
    float gravity = 9.81f;
    float groundHeight = 0;

    // Detached from what it is stuck in, made physical and usable, and set falling.
    void Loosen();
    void update() override;
};

}  // namespace fh
