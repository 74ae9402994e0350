// Setting one piece of gear down in front of the player, on the player object: a copy of the
// template at the spawn position, one less in hand, the HUD counter. Nothing happens with none in
// hand, and a second press in the same or the next frame sets nothing more down.
#pragma once

#include "gear/GearSupport.h"
#include "platform/core/App.h"
#include "platform/core/Component.h"
#include "platform/core/PressGuard.h"

namespace fh {

class FPSPlayer;

class GearDrop : public Component {
public:
    GameObject* spawnPosition = nullptr;  // in front of the player
    FPSPlayer* player = nullptr;          // found at start

    void start() override;

protected:
    GearDrop(GearKind kind, double lifetime) : kind_(kind), lifetime_(lifetime) {}
    // The copy made, or nullptr when nothing was set down.
    GameObject* place(const Prefab& toSpawn);

private:
    GearKind kind_;
    double lifetime_;  // seconds until the copy is destroyed; 0 keeps it
    PressGuard placed_;
};

}  // namespace fh
