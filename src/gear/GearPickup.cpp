// Picking up gear items.
#include "gear/GearPickup.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/PooledAttachments.h"

namespace fh {

// Readies an item at start, then lets PickUpItem add it to the user's count or refuse it when the
// hand is full. Subclasses adjust this through amount, beforePickUp and started.
void GearPickup::start() {
    myTransform = &transform();
    player = findGearPlayer(app());
    ignorePlayerCapsule(*this, player);
    started();
    showGearCount(app(), kind_, player);
}

void GearPickup::PickUpItem(GameObject& user) {
    auto* taker = user.getComponent<FPSPlayer>();
    if (!taker || taken_) return;
    player = taker;
    beforePickUp();
    int& inHand = gearInHand(*player, kind_);
    const int most = gearMaximum(*player, kind_);
    const glm::vec3 at = transform().position();
    if (inHand < most) {
        // The cap discards any surplus: 4 in hand, a most of 5 and an amount of 3 give 5.
        inHand = std::min(most, inHand + amount());
        playGearSound(app(), pickupSound, at);
        // With removeOnUse off, taken_ stays false and the item can be used again.
        if (removeOnUse) {
            taken_ = true;
            releasePooledAttachments(gameObject());
            app().destroy(gameObject());
        }
        showGearCount(app(), kind_, player);
    } else {
        playGearSound(app(), fullSound, at);
    }
}

}  // namespace fh
