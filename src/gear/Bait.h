// Set-down meat draws creatures: one that is neither hunting the player nor breaking off (hidden
// from the player) and is within range walks to the meat and feeds there until the meat is gone.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Bait : public Component {
public:
    float range = 30;  // metres

    void update() override;
    void onDisable() override;
};

}  // namespace fh
