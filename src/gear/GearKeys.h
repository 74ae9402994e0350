// The gear's keys, on the player object: C enters or leaves camera placing (a left click places
// while in it), V starts or stops looking through the placed cameras, 1 to 3 pick the camera, B sets
// meat down and T a trap. Each key works through the on-screen button for it, so it does nothing that
// button could not do at that moment (hidden or dead), and nothing while a dialog of the HUD shows.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class CameraDrop;
class DropMeat;
class DropTrap;

class GearKeys : public Component {
public:
    CameraDrop* cameras = nullptr;
    DropMeat* meat = nullptr;
    DropTrap* traps = nullptr;

    void update() override;

private:
    bool press(Component* target, const std::string& op, const std::string& arg = "");
};

}  // namespace fh
