// An item of hunting gear lying in the level (or set down by the player) that the use action picks
// up: it adds to the count in hand up to the most the player can carry, plays its sounds and goes;
// with the hand full it plays the full sound and stays.
#pragma once

#include <string>

#include "gear/GearSupport.h"
#include "platform/core/Component.h"
#include "platform/kit/UsableItem.h"

namespace fh {

class FPSPlayer;
class Transform;

class GearPickup : public Component, public UsableItem {
public:
    Transform* myTransform = nullptr;
    FPSPlayer* player = nullptr;  // found at start, replaced by the user on pickup
    bool removeOnUse = true;
    std::string pickupSound;  // clip names; empty for none
    std::string fullSound;

    void PickUpItem(GameObject& user) override;
    void start() override;

protected:
    explicit GearPickup(GearKind kind) : kind_(kind) {}
    // How many one item adds.
    virtual int amount() const { return 1; }
    // Runs before the count is looked at, hand full or not.
    virtual void beforePickUp() {}
    // Runs at start, after the player is found and before the counter is written.
    virtual void started() {}

private:
    GearKind kind_;
    bool taken_ = false;  // picked up and going at the end of the frame: a second use gets nothing
};

}  // namespace fh
