// Hiding places.
#include "level/InvisiblePlayer.h"

#include "level/WaveController.h"
#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/Collider.h"

namespace fh {

void InvisiblePlayer::start() {
    if (!player) player = app().findFirst<FPSPlayer>();
}

// A collider counts as the player when the topmost object of its hierarchy is tagged "Player".
FPSPlayer* InvisiblePlayer::playerFor(Collider& other) {
    GameObject& root = other.gameObject().root();
    if (root.tag() != "Player") return nullptr;
    if (!player) player = root.getComponent<FPSPlayer>();
    return player;
}

void InvisiblePlayer::onTriggerEnter(Collider& other) {
    if (FPSPlayer* p = playerFor(other)) {
        p->invisible = true;
        WaveController::HideFromPlayer();
    }
}

void InvisiblePlayer::onTriggerStay(Collider& other) {
    if (FPSPlayer* p = playerFor(other)) p->invisible = true;
}

void InvisiblePlayer::onTriggerExit(Collider& other) {
    if (FPSPlayer* p = playerFor(other)) p->invisible = false;
}

}  // namespace fh
