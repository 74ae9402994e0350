// The level controller: set-up, the two clock chains, wave advance, completion and failure.
#include "level/Game_levels.h"

#include <algorithm>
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
        levelsHits += 1;
        tally_.hits += 1;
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
    // The flags are static and outlive the scene: without this reset a replay would begin with the
    // last result still set and its clock would stop at the first tick.
    isGameOver = false;
    isLevelComplete = false;
}

void Game_levels::start() {
    starLosses.reserve(3);  // a star lost in play takes no memory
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
    if (levelsTime == levelsMin3StarTime) {
        levelsStar -= 1;
        noteStars(StarLoss::SlowerThan3Star);
    } else if (levelsTime == levelsMin2StarTime) {
        levelsStar = 1;
        noteStars(StarLoss::SlowerThan2Star);
    }
}

void Game_levels::noteStars(StarLoss why) {
    const std::size_t short3 = static_cast<std::size_t>(std::max(0, 3 - levelsStar));
    while (starLosses.size() < short3)
        starLosses.push_back(why);
    // The two-star rule and a continue raise a rating: the stars last lost come back first.
    if (starLosses.size() > short3) starLosses.resize(short3);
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
        ending = LevelEnd::FriendliesKilled;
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
    ending = LevelEnd::TimeOut;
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
        else if (_UIController) {
            ending = LevelEnd::QuotaMissed;
            _UIController->GameOver("Take " + std::to_string(missing) + " Enemy With Headshot");
        }
        return;
    }
    const Wave& next = currentLevel->levelsWave[levelsWave];
    if (next.waveParent) next.waveParent->setActive(true);
    wavesEnemy = next.levelsEnemy;
}

void Game_levels::LevelComplete() {
    // Raised before the delayed dialog, so a player death within those 0.75 seconds no longer
    // fails the level.
    isLevelComplete = true;
    invoke("setLevelComplete", 0.75, [this] { setLevelComplete(); });
}

void Game_levels::LevelFaild() {
    // Set at once, so a second death report before the dialog opens does not schedule another
    // failure.
    isGameOver = true;
    invoke("setLevelFaild", 0.5, [this] { setLevelFaild(); });
}

void Game_levels::setLevelComplete() {
    if (_UIController) _UIController->LevelComplete();
}

void Game_levels::setLevelFaild() {
    ending = LevelEnd::Killed;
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
    noteStars(StarLoss::FriendlyKilled);
}

void Game_levels::headshotScored() {
    levelsHeadshot += 1;
    tally_.headshots += 1;
}

void Game_levels::creatureKilled(const std::string& kind) {
    tally_.kills[kind] += 1;
}

LevelResult Game_levels::result(LevelEnd end) {
    LevelResult r;
    r.level = levelIndex;
    r.end = end;
    r.stars = std::clamp(levelsStar, 0, 3);
    r.starsLost.assign(starLosses.begin(),
                       starLosses.begin() + std::min<std::ptrdiff_t>(3 - r.stars, std::ssize(starLosses)));
    r.headshots = levelsHeadshot;
    r.friendliesSpared = levelsFriendly;
    r.tally = std::move(tally_);
    tally_ = {};
    if (!currentLevel) return r;
    Level_Plays& def = *currentLevel;
    r.timeTrial = def.getMode() == LevelMode::TimeTrial;
    const int limit = def.getLevelTime();
    // A continue gives a time trial a full clock again: the time used before it counts too.
    r.timeUsed = r.timeTrial ? timeBeforeContinues + limit - levelsTime : levelsTime;
    // Both clocks lower the rating in the tick after the threshold: a play that ends at it keeps the star.
    r.timeLimit = r.timeTrial ? limit : 0;
    r.within3Star = std::max(0, r.timeTrial ? limit - def.getTime3Star() : def.getTime3Star());
    r.within2Star = std::max(0, r.timeTrial ? limit - def.getTime2Star() : def.getTime2Star());
    r.headshotQuota = def.headShotCount;
    for (const Wave& w : def.levelsWave)
        r.friendlies += w.levelsFriendly;
    if (r.won()) {
        if (def.cashFor1Star != 0) r.cash.push_back({"Stars", r.stars, def.cashFor1Star});
        if (def.rewardFor1HeadShot != 0) r.cash.push_back({"Headshots", r.headshots, def.rewardFor1HeadShot});
        if (def.rewardFor1SavedFriendly != 0 && r.friendlies > 0)
            r.cash.push_back({"Friendlies spared", r.friendliesSpared, def.rewardFor1SavedFriendly});
    }
    return r;
}

}  // namespace fh
