// The controller of the level being played: it sets the current level up, runs the clock one tick per
// second of game time, advances the waves, and decides completion and failure for the HUD to show.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Listeners.h"
#include "progress/LevelResult.h"

namespace fh {

class GameObject;
class Game_UI_Main;
class Level_Plays;
class MediationHandler;
class WeaponSet;

class Game_levels : public Component {
public:
    GameObject* enviroment = nullptr;
    std::vector<GameObject*> levels;  // one per level, all inactive until set-up picks one
    Game_UI_Main* _UIController = nullptr;
    WeaponSet* player = nullptr;
    int levelsWave = 0;
    int wavesEnemy = 0;
    int levelsFriendly = 0;
    int levelsTime = 0;
    int levelsMin3StarTime = 0;
    int levelsMin2StarTime = 0;
    int levelsStar = 3;
    int levelsBullet = 0;
    int levelsHeadshot = 0;  // every player hit on a head zone (PlayerHits), lethal or not, dead body or not
    int levelsReward = 0;
    Level_Plays* currentLevel = nullptr;
    GameObject* ourPlayer = nullptr;
    MediationHandler* ads_shows = nullptr;

    // The index into `levels` that set-up chose (the stored current level, kept in range).
    int levelIndex = 0;
    // Why each star short of three went, the first lost first: as many as the rating is short of three.
    std::vector<StarLoss> starLosses;
    int levelsHits = 0;           // every player hit on a creature, as headshots are counted
    int timeBeforeContinues = 0;  // time-trial seconds used before each continue's full clock, summed
    // What the game over the controller is about to show is for; the HUD takes it with the result.
    LevelEnd ending = LevelEnd::Other;

    static inline Game_levels* instence = nullptr;
    static inline bool isGameOver = false;
    static inline bool isLevelComplete = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    void CountLevelsTime();
    void levelsCountDownTime();
    void checkIsLevelComplete();
    void LevelComplete();
    void LevelFaild();
    void setLevelComplete();
    void setLevelFaild();

    // Kill accounting, shared by the creature hooks and by scripts.
    void hostileKilled();   // one less hostile in the current wave; may end the wave or the level
    void friendlyKilled();  // one friendly and one star less, while friendlies remain
    void headshotScored();  // the count of a player hit on a head zone, heard from PlayerHits
    void creatureKilled(const std::string& kind);  // for the hunt record, before the kill's accounting

    // The play's result as it stands, ended by `end`. What it tallies for the hunt record is handed
    // over once: the next result of this play (after a continue) holds only what came after.
    LevelResult result(LevelEnd end);
    // Keeps `starLosses` as long as the rating is short of three after a change of `levelsStar`; new
    // losses are put down to `why`.
    void noteStars(StarLoss why);

    int waveCount() const;

private:
    void applyStarRule();
    Subscription playerHits_;
    HuntTally tally_;
};

}  // namespace fh
