// Hunt picks and break-offs.
#include "level/WaveController.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/FPSPlayer.h"

namespace fh {

// Sends creatures of a wave to hunt the player and lets them be called off. start launches
// SpawnEnemy, which loops over random waits and picks from the enemy list until that list is
// empty. The static HideFromPlayer calls reach the current wave through the class-wide pointer set
// here, and run their timers on it. Creatures can be destroyed while a routine waits, so exists is
// asked before a stored pointer is used again.
void WaveController::awake() {
    waveController = this;
}

void WaveController::onDestroy() {
    // A later wave's controller may have taken the pointer already; clearing it without this test
    // would cut that wave off.
    if (waveController == this) waveController = nullptr;
}

void WaveController::start() {
    if (!player) player = app().findFirst<FPSPlayer>();
    startRoutine(SpawnEnemy());
}

void WaveController::addEnemy(CreatureAI& ai) {
    enemy.push_back(&ai);
    // The id is taken while the creature is known to be alive, so exists can later answer without
    // touching the pointer. removeEnemy leaves it in place, and a removed creature can still be
    // checked.
    objectIds_[&ai] = ai.gameObject().id();
}

void WaveController::removeEnemy(CreatureAI* ai) {
    enemy.erase(std::remove(enemy.begin(), enemy.end(), ai), enemy.end());
}

bool WaveController::exists(CreatureAI* ai) const {
    if (!ai) return false;
    auto it = objectIds_.find(ai);
    if (it != objectIds_.end()) {
        GameObject* o = app().objectById(it->second);
        return o && !o->destroyed();
    }
    // For a creature that was never added, the pointer is only compared with the live ones, not
    // followed.
    for (CreatureAI* live : app().findAll<CreatureAI>(true))
        if (live == ai) return true;
    return false;
}

Routine WaveController::SpawnEnemy() {
    for (;;) {
        co_await WaitForSeconds(app().random().range(timeInterval.x, timeInterval.y));
        // An empty list ends the routine for good: creatures added afterwards are not picked
        // unless SpawnEnemy is started again.
        if (enemy.empty()) co_return;
        int index = app().random().range(0, static_cast<int>(enemy.size()));
        CreatureAI* picked = enemy[static_cast<std::size_t>(index)];
        if (!player) player = app().findFirst<FPSPlayer>();
        // With the player hidden or absent, or the picked creature gone, this turn is skipped and
        // the next random wait begins.
        if (player && !player->invisible && exists(picked)) {
            picked->hideFromPlayer = false;
            picked->huntPlayer = true;
            ++huntPicks;
        }
        if (enemy.empty()) co_return;
    }
}

Routine WaveController::UnHideEnemyFromPlayer(CreatureAI* ai) {
    co_await WaitForSeconds(kUnHideSeconds);
    // Five seconds have passed since the caller held a live pointer, so it is checked again before
    // the write.
    if (exists(ai)) ai->hideFromPlayer = false;
}

void WaveController::HideFromPlayer(CreatureAI* enemy) {
    if (!enemy) return;
    enemy->hideFromPlayer = true;
    enemy->huntPlayer = false;
    enemy->attackFinished = true;
    enemy->Activate();
    enemy->StartUp();
    if (waveController && waveController->gameObject().activeInHierarchy()) {
        waveController->startRoutine(waveController->UnHideEnemyFromPlayer(enemy));
    } else {
        // No wave running: the creature keeps its own timer rather than staying hidden for good.
        Log::warning("WaveController.HideFromPlayer: no wave controller is running; " +
                     enemy->gameObject().name() + " times its own break-off");
        // The creature is passed as a parameter, not captured: a coroutine keeps its parameters in
        // its own frame, while captures would die with the lambda at the end of this block.
        auto unhide = [](CreatureAI* ai) -> Routine {
            co_await WaitForSeconds(kUnHideSeconds);
            ai->hideFromPlayer = false;
        };
        if (enemy->gameObject().activeInHierarchy()) enemy->startRoutine(unhide(enemy));
    }
}

void WaveController::HideFromPlayer() {
    if (!waveController) return;
    // A break-off never changes the list, but copy it: the caller may be inside a list walk.
    std::vector<CreatureAI*> list = waveController->enemy;
    // Each step tests the controller and the creature anew, since an earlier creature's Activate
    // or StartUp may have changed either.
    for (CreatureAI* ai : list)
        if (waveController && waveController->exists(ai) && ai->gameObject().activeInHierarchy())
            HideFromPlayer(ai);
}

}  // namespace fh
