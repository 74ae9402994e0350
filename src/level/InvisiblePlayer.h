// A hiding place: a trigger volume that makes the player invisible to the creatures while inside.
// Entering makes every active creature of the current wave break off.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class FPSPlayer;

class InvisiblePlayer : public Component {
public:
    FPSPlayer* player = nullptr;  // found in the scene at the first frame

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    FPSPlayer* playerFor(Collider& other);
};

}  // namespace fh
