// A trail camera, lying in the level or set down by the player. It turns to face the player when it
// starts; picking it up takes it off the cameras that can be looked through first, even when the
// hand turns out to be full.
#pragma once

#include "gear/GearPickup.h"

namespace fh {

class CameraPickup : public GearPickup {
public:
    CameraPickup() : GearPickup(GearKind::Camera) {}
    void onDestroy() override;

protected:
    void beforePickUp() override;
    void started() override;
};

}  // namespace fh
