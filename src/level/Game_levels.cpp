// The level controller: set-up, the two clock chains, wave advance, completion and failure.
#include "level/Game_levels.h"

#include <string>

#include "ads/MediationHandler.h"
#include "level/Game_UI_Main.h"
#include "level/Level_Plays.h"
#include "level/PlayerHits.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/PrefsManager.h"

namespace fh {

void Game_levels::awake() {
    if (enviroment) enviroment->setActive(true);
    instence = this;
    // Every player hit on a head zone counts, lethal or not, near or far, on a living creature or a
    // dead body: the quota and the cash reward read this count.
    playerHits_ = PlayerHits::of(app()).subscribe([this](const PlayerHit& hit) {
        if (hit.head) headshotScored();
    });
    if (levels.empty()) {
        Log::error("Game_levels: the scene has no level objects");
        return;
    }
    int stored = PrefsManager::getCurrentLevel(prefsFor(app()));
    levelIndex = stored;
    // The next-level action advances the stored level without a bound; play the last level then
    // rather than index past the list.
    if (stored >= static_cast<int>(levels.size()) || stored < 0) {
        levelIndex = stored < 0 ? 0 : static_cast<int>(levels.size()) - 1;
        Log::warning("Stored current level " + std::to_string(stored) +
                     " is not a level of this game: playing level " + std::to_string(levelIndex));
    }
    GameObject* level = levels[levelIndex];
    level->setActive(true);
    currentLevel = level->getComponent<Level_Plays>();
    if (!currentLevel || currentLevel->levelsWave.empty()) {
        Log::error("Game_levels: level " + std::to_string(levelIndex) + " has no definition with waves");
        currentLevel = nullptr;
        return;
    }
    levelsWave = 0;
    levelsStar = 3;
    wavesEnemy = currentLevel->levelsWave[0].levelsEnemy;
    levelsFriendly = 0;
    for (const Wave& w : currentLevel->levelsWave)
        levelsFriendly += w.levelsFriendly;
    levelsTime = currentLevel->getLevelTime();
    levelsMin3StarTime = currentLevel->getTime3Star();
    levelsMin2StarTime = currentLevel->getTime2Star();
    levelsReward = currentLevel->cashFor1Star;
    if (ourPlayer && currentLevel->playerStartPosition) {
        ourPlayer->transform.setPosition(currentLevel->playerStartPosition->transform.position());
        ourPlayer->transform.setRotation(currentLevel->playerStartPosition->transform.rotation());
    }
    for (const Wave& w : currentLevel->levelsWave)
        if (w.waveParent) w.waveParent->setActive(false);
    if (GameObject* first = currentLevel->levelsWave[0].waveParent) first->setActive(true);
}

void Game_levels::onEnable() {
    isGameOver = false;
    isLevelComplete = false;
}

void Game_levels::start() {
    if (_UIController && currentLevel) _UIController->showStartLevel(currentLevel->LevelStartMessage);
    ads_shows = app().findFirst<MediationHandler>();
    if (ads_shows) ads_shows->hideMediumBanner();
}

void Game_levels::onDestroy() {
    if (instence == this) instence = nullptr;
    playerHits_.reset();
}

int Game_levels::waveCount() const {
    return currentLevel ? static_cast<int>(currentLevel->levelsWave.size()) : 0;
}

void Game_levels::applyStarRule() {
    if (levelsTime == levelsMin3StarTime)
        levelsStar -= 1;
    else if (levelsTime == levelsMin2StarTime)
        levelsStar = 1;
}

void Game_levels::CountLevelsTime() {
    if (isLevelComplete || isGameOver) return;
    applyStarRule();
    levelsTime += 1;
    invoke("CountLevelsTime", 1, [this] { CountLevelsTime(); });
}

void Game_levels::levelsCountDownTime() {
    // The star test comes before the flags: a rating lost to friendly kills fails even a won level.
    if (levelsStar <= 0) {
        if (_UIController) _UIController->GameOver("Try Not To Hit Freindly");
        isGameOver = true;
        return;
    }
    if (levelsTime >= 1) {
        if (isGameOver || isLevelComplete) return;
        applyStarRule();
        levelsTime -= 1;
        invoke("levelsCountDownTime", 1, [this] { levelsCountDownTime(); });
        return;
    }
    if (isGameOver || isLevelComplete) return;
    if (_UIController) _UIController->GameOver("You Need To Be More Fast");
    isGameOver = true;
}

void Game_levels::checkIsLevelComplete() {
    if (!currentLevel) return;
    if (wavesEnemy > 0) return;
    // A kill after the last wave ended would step past the wave list.
    if (levelsWave >= waveCount()) return;
    levelsWave += 1;
    if (levelsWave == waveCount()) {
        int missing = currentLevel->headShotCount - levelsHeadshot;
        if (missing <= 0)
            LevelComplete();
        else if (_UIController)
            _UIController->GameOver("Take " + std::to_string(missing) + " Enemy With Headshot");
        return;
    }
    const Wave& next = currentLevel->levelsWave[levelsWave];
    if (next.waveParent) next.waveParent->setActive(true);
    wavesEnemy = next.levelsEnemy;
}

void Game_levels::LevelComplete() {
    isLevelComplete = true;
    invoke("setLevelComplete", 0.75, [this] { setLevelComplete(); });
}

void Game_levels::LevelFaild() {
    isGameOver = true;
    invoke("setLevelFaild", 0.5, [this] { setLevelFaild(); });
}

void Game_levels::setLevelComplete() {
    if (_UIController) _UIController->LevelComplete();
}

void Game_levels::setLevelFaild() {
    if (_UIController) _UIController->GameOver("Next Time Be Ready");
}

void Game_levels::hostileKilled() {
    if (levelsWave >= waveCount()) return;
    wavesEnemy -= 1;
    checkIsLevelComplete();
}

void Game_levels::friendlyKilled() {
    if (levelsFriendly <= 0) return;
    levelsFriendly -= 1;
    levelsStar -= 1;
}

void Game_levels::headshotScored() {
    levelsHeadshot += 1;
}

}  // namespace fh
