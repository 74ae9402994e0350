// The in-level HUD: the per-frame display of the level's state, the start dialog, the pause panel, the
// game-over and level-complete dialogs, and the buttons that continue, replay, advance or go home.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

class App;
class FPSPlayer;
class Game_levels;
class GameObject;
class Image;
class MediationHandler;
class ResultCard;
class Text;
class WeaponSet;

class Game_UI_Main : public Component {
public:
    std::vector<GameObject*> EnemyHeathBar;  // indexed by the creature's characterNumber
    GameObject* pickupButton = nullptr;
    GameObject* pauseDialog = nullptr;
    Image* playerHealth = nullptr;
    Text* ammoText = nullptr;
    MediationHandler* ads_shows = nullptr;
    Text* startLevelText = nullptr;
    Text* hudWaveText = nullptr;
    Text* hudHeadshotText = nullptr;
    Text* hudEnemyText = nullptr;
    Text* hudTimeText = nullptr;
    std::vector<GameObject*> hudLevelStar;  // at least three
    Text* gameOverMessage = nullptr;
    GameObject* gameOverDialog = nullptr;
    GameObject* levelCompleteDialog = nullptr;
    Text* CashText = nullptr;
    Text* headshotText = nullptr;
    Text* usedTimeText = nullptr;
    Text* cameraText = nullptr;
    Text* meatText = nullptr;
    Text* trapText = nullptr;
    GameObject* allWavesDone = nullptr;  // beside the wave number once the last wave has ended
    std::vector<GameObject*> playerLevelStar;
    GameObject* loading = nullptr;
    GameObject* levelsStartDialog = nullptr;
    Game_levels* _levelController = nullptr;
    FPSPlayer* player = nullptr;
    WeaponSet* playerWeapon = nullptr;
    int timeUsedBeforeVideo = 0;
    int bulletUsedBeforeVideo = 0;

    // What the level-complete dialog shows, as recorded when it opened.
    int resultStars = 0;
    int resultTime = 0;
    int resultCash = 0;
    // The result dialogs' card: what the level's result record says, line by line.
    ResultCard* resultCard = nullptr;

    // The hand-back after a continue: game time stays stopped while a count of 3, 2, 1 shows, then
    // the player has control again. Hostiles nearer than `safeDistance` are moved back to it first.
    Text* handBackText = nullptr;
    float handBackSeconds = 3;  // of real time; held while the pause panel is open
    float safeDistance = 12;    // metres on the ground; a charging beast needs two seconds for it
    bool handingBack() const { return handBackLeft_ > 0; }
    double handBackLeft() const { return handBackLeft_; }
    // Whether a living hostile stands nearer the player than `safeDistance`.
    bool hostileNear() const;

    // What the player holds while the guns are put away for gear: its name and count replace the
    // gun's on the HUD. Empty: the gun in hand shows.
    std::string gearInHandName;
    std::string gearInHandCount;
    void showGearInHand(std::string name, std::string count);
    void showGunInHand();

    // Creature `bar`'s health bar (EnemyHeathBar[bar], its fill on the second child) shows `fill`
    // of its health; `show` activates it too. A bar that is not there is left alone. The creature
    // hooks call it on every hit, every frame, and when the creature is enabled.
    void showCreatureHealth(int bar, float fill, bool show);

    static inline Game_UI_Main* instence = nullptr;
    // The live HUD; looked up in the scene again when the stored one is gone.
    static Game_UI_Main* Instence(App& app);
    static void setInstence(Game_UI_Main* hud) { instence = hud; }

    void awake() override;
    void update() override;
    void onDestroy() override;

    void showStartLevel(std::string message);
    void GameOver(std::string message);
    void LevelComplete();

    void OnCLickLevelStart();
    void OnCLickPause();
    void OnCLickUnPause();
    void OnCLickReplay();
    void OnCLickNextLevel();
    void OnCLickHome();
    void OnCLickWatchVideo();
    void OnVideoComplete();
    void timeZero();

private:
    void showPanelAds();
    void scheduleTimeZero(const char* name);
    void recordResult();
    void leaveFor(const std::string& scene);
    bool nothingLeftToPlay() const;
    bool resultRecorded_ = false;
    std::optional<std::uint64_t> continueAskedFrame_;  // the frame of the last continue press
    // The latest continue asked for: the reward and the ad's leaving the screen may come in either
    // order; the continue is given once both have come, and once only.
    struct ContinueAsk {
        std::uint64_t number = 0;
        bool rewarded = false, adGone = false;
    };
    ContinueAsk ask_;
    void continueRewarded(std::uint64_t ask);
    void continueAdGone(std::uint64_t ask);
    void moveHostilesBack();
    void startHandBack();
    void updateHandBack();
    void endHandBack();
    double handBackLeft_ = 0;
    // The fill image of each health bar, kept while its object and the app's components stay the
    // same: every creature sets its bar every frame.
    struct BarFill {
        const GameObject* object = nullptr;
        std::uint64_t version = 0;
        Image* image = nullptr;
    };
    std::vector<BarFill> barFills_;
};

}  // namespace fh
