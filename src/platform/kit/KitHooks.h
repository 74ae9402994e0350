// The game's steps inside the kit's operations. The kit knows nothing of levels: the game derives
// from this, overrides the steps it needs, and sets it on the app (app.setService<KitHooks>) when a
// scene that plays the hunt is built. Every step runs on the main thread inside the kit's own call.
#pragma once

#include "platform/core/App.h"

namespace fh {

class CreatureDamage;
class FPSPlayer;

class KitHooks {
public:
    virtual ~KitHooks() = default;
    // Creature damage, after the health has been reduced and before the kit's death handling.
    virtual void creatureDamaged(CreatureDamage&) {}
    // End of the creature's enable routine (its initial health is already taken).
    virtual void creatureEnabled(CreatureDamage&) {}
    // Start of the creature's per-frame routine.
    virtual void creatureFrame(CreatureDamage&) {}
    // Start of the player's damage, only while the player's health is at least 1.
    virtual void playerDamaged(FPSPlayer&, GameObject* /*attacker*/) {}
    // End of the player's death routine.
    virtual void playerDied(FPSPlayer&) {}
    // Player start, after the aiming reticle is on the crosshair.
    virtual void playerStarted(FPSPlayer&) {}
    // The reticle changed: to the pick-up reticle (pickUp) or back to the aiming one.
    virtual void reticleChanged(FPSPlayer&, bool /*pickUp*/) {}
    // Every frame: whether the kit shows the crosshair.
    virtual void crosshairShown(FPSPlayer&, bool /*shown*/) {}
};

inline KitHooks* kitHooks(const App& app) {
    return app.findService<KitHooks>();
}

}  // namespace fh
