// A set trap's own trigger: says who stepped in. What the trap does to them is the creature's and
// the player's own reaction to a trigger tagged "trap".
#pragma once

#include "platform/core/Component.h"

namespace fh {

class TrapSetUp : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace fh
