// Setting gear down.
#include "gear/GearDrop.h"

#include "platform/kit/FPSPlayer.h"

namespace fh {

void GearDrop::start() {
    player = findGearPlayer(app());
}

GameObject* GearDrop::place(const Prefab& toSpawn) {
    if (!player || gearInHand(*player, kind_) <= 0 || !toSpawn || !spawnPosition) return nullptr;
    const std::uint64_t frame = app().time().frameCount();
    if (placed_.tooSoon(frame)) return nullptr;
    placed_.ran(frame);
    GameObject& copy =
        app().instantiate(toSpawn, spawnPosition->transform.position(), spawnPosition->transform.rotation());
    if (lifetime_ > 0) app().destroy(copy, lifetime_);
    gearInHand(*player, kind_) -= 1;
    showGearCount(app(), kind_, player);
    return &copy;
}

}  // namespace fh
