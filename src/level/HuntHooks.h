// The game's steps inside the shooter kit: creature damage reaches the level's accounting and the
// wave's break-off, the HUD's health bars follow the creatures' health, the player's death fails the
// level, and the HUD's pick-up button follows the pick-up reticle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit/KitHooks.h"

namespace fh {

class Game_UI_Main;
class GameObject;
class Image;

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
    // The fill image of health bar `bar` (on the bar's second child), kept while that child and the
    // app's components stay the same: every creature sets its bar every frame.
    Image* fillOf(int bar, const GameObject& fillObject);
    App& app_;
    std::uint64_t hudFrame_ = ~0ull;  // the frame of the last search for a HUD
    struct BarFill {
        const GameObject* object = nullptr;
        std::uint64_t version = 0;
        Image* image = nullptr;
    };
    std::vector<BarFill> fills_;  // by bar
};

// Sets the hunt's hooks on the app (once; later calls keep the first).
void installHuntHooks(App& app);

}  // namespace fh
