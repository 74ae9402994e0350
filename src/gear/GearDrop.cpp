// Setting gear down.
#include "gear/GearDrop.h"

#include "platform/kit/FPSPlayer.h"
#include "platform/physics/PhysicsWorld.h"

namespace fh {

// place tests every condition before it instantiates, so a refused drop costs no gear. It needs
// the player found here, and refuses without one.
void GearDrop::start() {
    player = findGearPlayer(app());
}

GameObject* GearDrop::place(const Prefab& toSpawn) {
    if (!player || gearInHand(*player, kind_) <= 0 || !toSpawn || !spawnPosition) return nullptr;
    const std::uint64_t frame = app().time().frameCount();
    if (placed_.tooSoon(frame)) return nullptr;
    placed_.ran(frame);
    // Set down on the ground ahead, which on a slope is not at the player's feet.
    const HeightField& ground = PhysicsWorld::of(app()).ground();
    const glm::vec3 feet = player->transform().position();
    glm::vec3 at = spawnPosition->transform.position();
    at.y += ground.heightAt(at.x, at.z) - ground.heightAt(feet.x, feet.z);
    GameObject& copy = app().instantiate(toSpawn, at, spawnPosition->transform.rotation());
    if (lifetime_ > 0) app().destroy(copy, lifetime_);
    gearInHand(*player, kind_) -= 1;
    showGearCount(app(), kind_, player);
    return &copy;
}

}  // namespace fh
