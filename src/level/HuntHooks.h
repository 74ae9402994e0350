// The game's steps inside the shooter kit: creature damage reaches the level's accounting and the
// wave's break-off, the HUD's health bars follow the creatures' health, the player's death fails the
// level, and the HUD's pick-up button follows the pick-up reticle.
#pragma once

#include <cstdint>

#include "platform/kit/KitHooks.h"

namespace fh {

class Game_UI_Main;
class GameObject;

class HuntHooks : public KitHooks {
public:
    explicit HuntHooks(App& app) : app_(app) {}

    void creatureDamaged(CreatureDamage& creature) override;
    void creatureEnabled(CreatureDamage& creature) override;
    void creatureFrame(CreatureDamage& creature) override;
    void playerDamaged(FPSPlayer& player, GameObject* attacker) override;
    void playerDied(FPSPlayer& player) override;
    void playerStarted(FPSPlayer& player) override;
    void reticleChanged(FPSPlayer& player, bool pickUp) override;
    void crosshairShown(FPSPlayer& player, bool shown) override;

private:
    void fillBar(CreatureDamage& creature, bool activate, float fill);
    void showPickUp(bool show);
    Game_UI_Main* hud();
    App& app_;
    std::uint64_t hudFrame_ = ~0ull;  // the frame of the last search for a HUD
};

// Sets the hunt's hooks on the app (once; later calls keep the first).
void installHuntHooks(App& app);

}  // namespace fh
