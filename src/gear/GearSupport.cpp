// Helpers of the gear components.
#include "gear/GearSupport.h"

#include "level/Game_UI_Main.h"
#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/Camera.h"

namespace fh {

// Gives the gear components one way to reach the player, the counts, the HUD text, the sounds and
// the collision settings. countersOf maps a GearKind to a pair of FPSPlayer fields, so GearDrop
// and GearPickup handle counts without naming those fields. Changing a count does not refresh the
// HUD: the code that changes it must call showGearCount afterwards.
FPSPlayer* findGearPlayer(App& app) {
    for (Camera* c : app.findAll<Camera>(true))
        if (c->gameObject().tag() == "MainCamera")
            if (auto* p = c->gameObject().getComponentInParent<FPSPlayer>()) return p;
    return app.findFirst<FPSPlayer>(true);
}

namespace {
// Pointers to members name the fields without a player, so one mapping serves both the writable
// and the const access below.
struct Counters {
    int FPSPlayer::*inHand;
    int FPSPlayer::*maximum;
};
Counters countersOf(GearKind kind) {
    switch (kind) {
        case GearKind::Camera:
            return {&FPSPlayer::cameraInHand, &FPSPlayer::maximumCameras};
        case GearKind::Meat:
            return {&FPSPlayer::meatInHand, &FPSPlayer::maximumMeat};
        case GearKind::Trap:
            // Leaving the switch here lets the trap fields also cover a value outside the enum, so
            // each path returns.
            break;
    }
    return {&FPSPlayer::trapsInHand, &FPSPlayer::maximumTraps};
}
}  // namespace

// The reference is to the player's own field, so writing through it changes the count in hand.
int& gearInHand(FPSPlayer& player, GearKind kind) {
    return player.*countersOf(kind).inHand;
}

int gearMaximum(const FPSPlayer& player, GearKind kind) {
    return player.*countersOf(kind).maximum;
}

void showGearCount(App& app, GearKind kind, FPSPlayer* player) {
    Game_UI_Main* hud = Game_UI_Main::Instence(app);
    if (!hud || !player) return;
    Text* text = kind == GearKind::Camera ? hud->cameraText
                 : kind == GearKind::Meat ? hud->meatText
                                          : hud->trapText;
    if (!text) return;
    // With 3 in hand and a maximum of 5 this reads "3/5".
    text->text = std::to_string(gearInHand(*player, kind)) + "/" + std::to_string(gearMaximum(*player, kind));
}

void playGearSound(App& app, const std::string& clip, const glm::vec3& position) {
    if (clip.empty()) return;
    SoundPlayer::of(app).playAtPoint(app, SoundPlay{.clip = clip,
                                                    .positional = true,
                                                    .position = position,
                                                    .volume = 0.75f,
                                                    .spatialBlend = 1,
                                                    .pitch = 1,
                                                    .minDistance = 1,
                                                    .maxDistance = 500});
}

// Without a player or a capsule, collisions stay as they are. Only colliders the item has at the
// time of the call are covered.
void ignorePlayerCapsule(Component& item, FPSPlayer* player) {
    if (!player) return;
    auto* capsule = player->getComponent<CapsuleCollider>();
    if (!capsule) return;
    PhysicsWorld& world = PhysicsWorld::of(item.app());
    for (Collider* c : item.gameObject().getComponentsInChildren<Collider>(true))
        world.ignoreCollision(*c, *capsule);
}

}  // namespace fh
