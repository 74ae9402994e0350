// The game's steps inside the shooter kit.
#include "level/HuntHooks.h"

#include <memory>

#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "level/HuntedKind.h"
#include "level/WaveController.h"
#include "platform/core/Log.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"

namespace fh {

// Connects the shooter kit's events to the hunt through one KitHooks service. Damage first makes
// the creature break off; a lethal hit is then booked with Game_levels and, for a hostile, with
// its WaveController, and the health bar is refreshed last. The pick-up button follows the reticle
// events. Game_levels and the HUD may both be absent, and the steps that need them are then
// skipped.
void installHuntHooks(App& app) {
    if (app.findService<KitHooks>()) return;
    app.setService<KitHooks>(std::make_shared<HuntHooks>(app));
}

// Every creature asks every frame; without a HUD the scene is searched at most once a frame. The
// class-wide pointer is cleared when its HUD dies, so it never dangles.
Game_UI_Main* HuntHooks::hud() {
    if (Game_UI_Main::instence) return Game_UI_Main::instence;
    if (hudFrame_ == app_.time().frameCount()) return nullptr;
    // Noted before the search, so a search that finds nothing is not repeated in this frame.
    hudFrame_ = app_.time().frameCount();
    return Game_UI_Main::Instence(app_);
}

void HuntHooks::fillBar(CreatureDamage& creature, bool activate, float fill) {
    if (Game_UI_Main* hud = this->hud()) hud->showCreatureHealth(creature.characterNumber, fill, activate);
}

void HuntHooks::creatureDamaged(CreatureDamage& creature) {
    CreatureAI* ai = creature.getComponent<CreatureAI>();
    WaveController::HideFromPlayer(ai);
    if (creature.hitPoints <= 0) {
        Game_levels* level = Game_levels::instence;
        // The kind is tallied first because hostileKilled can open a game over at once, and the
        // result taken for it should hold this kill.
        if (level)
            if (auto* kind = creature.getComponent<HuntedKind>()) level->creatureKilled(kind->kind);
        if (creature.isFriendly) {
            if (level) level->friendlyKilled();
        } else {
            GameObject* parent = creature.gameObject().parent();
            // A hostile belongs to the wave on its direct parent. It leaves that wave's list
            // before hostileKilled runs, since that call may activate the next wave.
            WaveController* wave = parent ? parent->getComponent<WaveController>() : nullptr;
            if (wave)
                wave->removeEnemy(ai);
            else
                Log::warning("Creature " + creature.gameObject().name() +
                             " died outside a wave: its parent object has no WaveController");
            if (level) level->hostileKilled();
        }
    }
    fillBar(creature, false, creature.healthFraction());
}

void HuntHooks::creatureEnabled(CreatureDamage& creature) {
    fillBar(creature, true, 1.f);
}

void HuntHooks::creatureFrame(CreatureDamage& creature) {
    fillBar(creature, false, creature.healthFraction());
}

void HuntHooks::playerDamaged(FPSPlayer&, GameObject* attacker) {
    if (!attacker) return;
    if (auto* ai = attacker->getComponent<CreatureAI>()) WaveController::HideFromPlayer(ai);
}

void HuntHooks::playerDied(FPSPlayer&) {
    // A death after the end must not call LevelFaild, which would set isGameOver and bring up a
    // game over half a second later.
    if (Game_levels::isGameOver || Game_levels::isLevelComplete) return;
    if (Game_levels::instence) Game_levels::instence->LevelFaild();
}

void HuntHooks::showPickUp(bool show) {
    Game_UI_Main* hud = this->hud();
    if (!hud || !hud->pickupButton) return;
    hud->pickupButton->setActive(show);
}

void HuntHooks::playerStarted(FPSPlayer&) {
    showPickUp(false);
}

void HuntHooks::reticleChanged(FPSPlayer& player, bool pickUp) {
    // A pick-up reticle with another picture leaves the button as it is; only the end of the
    // pick-up state hides it.
    if (!pickUp)
        showPickUp(false);
    else if (player.crosshairPicture == FPSPlayer::kPickUpPicture)
        showPickUp(true);
}

// Hiding the crosshair hides the button too. Showing it brings the button back only while the
// pick-up picture is set.
void HuntHooks::crosshairShown(FPSPlayer& player, bool shown) {
    if (!shown)
        showPickUp(false);
    else if (player.crosshairPicture == FPSPlayer::kPickUpPicture)
        showPickUp(true);
}

}  // namespace fh
