// The in-level HUD and its dialogs.
#include "level/Game_UI_Main.h"

#include <algorithm>

#include "ads/MediationHandler.h"
#include "level/Game_levels.h"
#include "level/Level_Plays.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/Preferences.h"
#include "progress/PrefsManager.h"

namespace fh {

namespace {
// A star threshold the count-down clock can no longer meet: its star test runs only at 1 and above.
constexpr int kThresholdPassed = -1;
// The pending timeZero calls of the pause panel and of the result dialogs, cancelled apart.
constexpr const char* kPauseStop = "timeZero (pause)";
constexpr const char* kDialogStop = "timeZero (dialog)";

void setText(Text* t, const std::string& value) {
    if (t) t->text = value;
}
// Shows the first `count` icons and hides the rest. Each icon is set once, so one already shown
// stays shown (it is not hidden and shown again every frame).
void showStars(const std::vector<GameObject*>& icons, int count) {
    for (int i = 0; i < static_cast<int>(icons.size()); ++i)
        setActive(icons[i], i < count);
}
}  // namespace

Game_UI_Main* Game_UI_Main::Instence(App& app) {
    if (!instence || instence->destroyed()) instence = app.findFirst<Game_UI_Main>(true);
    return instence;
}

void Game_UI_Main::awake() {
    app().time().setTimeScale(1);
    instence = this;
    ads_shows = app().findFirst<MediationHandler>();
}

void Game_UI_Main::onDestroy() {
    if (instence == this) instence = nullptr;
}

namespace {

// The Back key acts as a finger would: through the on-screen button wired to the handler, so it does
// nothing that the button could not do at that moment.
bool pressButtonWiredTo(Game_UI_Main& hud, const std::string& op) {
    for (Button* b : hud.app().findAll<Button>())
        for (const auto& h : b->onClick)
            if (h.target == &hud && h.op == op && b->clickable()) return b->click();
    return false;
}

bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

void Game_UI_Main::update() {
    // Back (Escape) opens the pause panel during play and closes it again; it leaves the start and
    // result dialogs to their own buttons.
    if (app().input().actionUp(InputAction::Pause)) {
        if (shown(pauseDialog))
            pressButtonWiredTo(*this, "OnCLickUnPause");
        else if (!shown(levelsStartDialog) && !shown(gameOverDialog) && !shown(levelCompleteDialog))
            pressButtonWiredTo(*this, "OnCLickPause");
    }
    Game_levels* c = _levelController;
    if (!c) return;
    setText(hudWaveText, std::to_string(c->levelsWave + 1));
    // The number then reads one past the last wave: the note stands in its place, so a one-wave
    // level never reads "Wave 2".
    if (allWavesDone) {
        const bool done = c->levelsWave >= c->waveCount();
        if (allWavesDone->activeSelf() != done) allWavesDone->setActive(done);
        if (hudWaveText && hudWaveText->gameObject().activeSelf() == done)
            hudWaveText->gameObject().setActive(!done);
    }
    setText(hudEnemyText, std::to_string(c->wavesEnemy));
    if (playerHealth && player) playerHealth->setFillAmount(player->hitPoints / 100.f);
    if (ammoText && playerWeapon)
        if (Weapon* w = playerWeapon->current())
            ammoText->text = std::to_string(w->bulletsLeft) + "/" + std::to_string(w->ammo);
    if (c->currentLevel) {
        int still = c->currentLevel->headShotCount - c->levelsHeadshot;
        setText(hudHeadshotText, still >= 1 ? std::to_string(still) : "0");
    }
    setText(hudTimeText, std::to_string(c->levelsTime));
    showStars(hudLevelStar, c->levelsStar);
}

void Game_UI_Main::showStartLevel(std::string message) {
    setText(startLevelText, message);
    setActive(levelsStartDialog, true);
}

void Game_UI_Main::OnCLickLevelStart() {
    setActive(levelsStartDialog, false);
    if (_levelController && _levelController->currentLevel) {
        LevelMode mode = _levelController->currentLevel->getMode();
        if (mode == LevelMode::FreeTime)
            _levelController->CountLevelsTime();
        else if (mode == LevelMode::TimeTrial)
            _levelController->levelsCountDownTime();
    }
    // A continue is offered through a rewarded video: ask for one while the level is played.
    if (ads_shows) ads_shows->LoadRewardedVideo();
}

void Game_UI_Main::showPanelAds() {
    if (!ads_shows) return;
    ads_shows->ShowMediumBanner(BannerPosition::BottomRight);
    ads_shows->ShowInterstitial();
}

void Game_UI_Main::scheduleTimeZero(const char* name) {
    invoke(name, 1, [this] { timeZero(); });
}

void Game_UI_Main::timeZero() {
    app().time().setTimeScale(0);
}

void Game_UI_Main::OnCLickPause() {
    setActive(pauseDialog, true);
    showPanelAds();
    scheduleTimeZero(kPauseStop);
}

void Game_UI_Main::OnCLickUnPause() {
    app().time().setTimeScale(1);
    // A resume within the second must not leave game time stopped by the pause's pending call. Only
    // the pause's own: a result dialog that opened behind the panel still stops game time.
    cancelInvoke(kPauseStop);
    setActive(pauseDialog, false);
    if (ads_shows) ads_shows->hideMediumBanner();
    app().time().setTimeScale(1);
}

void Game_UI_Main::GameOver(std::string message) {
    setText(gameOverMessage, message);
    setActive(gameOverDialog, true);
    showPanelAds();
    scheduleTimeZero(kDialogStop);
}

void Game_UI_Main::LevelComplete() {
    recordResult();
    setActive(levelCompleteDialog, true);
    showPanelAds();
    scheduleTimeZero(kDialogStop);
}

void Game_UI_Main::recordResult() {
    Game_levels* c = _levelController;
    if (resultRecorded_ || !c || !c->currentLevel) return;
    resultRecorded_ = true;
    Level_Plays& def = *c->currentLevel;
    const int n = c->levelIndex;
    resultStars = std::clamp(c->levelsStar, 0, 3);
    // A continue gives a time trial a full clock again: the time used before it counts too.
    resultTime = def.getMode() == LevelMode::TimeTrial
                     ? timeBeforeContinues_ + def.getLevelTime() - c->levelsTime
                     : c->levelsTime;
    resultCash = c->levelsHeadshot * def.rewardFor1HeadShot +
                 c->levelsFriendly * def.rewardFor1SavedFriendly + resultStars * def.cashFor1Star;
    PreferenceStore& store = prefsFor(app());
    // Stars, time, "Completed" and the cash reach the file together or not at all.
    PreferenceStore::Transaction result(store);
    if (resultStars > PrefsManager::getLevelsStars(store, n))
        PrefsManager::setLevelsStars(store, n, resultStars);
    const int best = PrefsManager::getLevelBestTime(store, n);
    if (best == 0 || resultTime < best) PrefsManager::setLevelBestTime(store, n, resultTime);
    PrefsManager::setLevelCompleteStatus(store, n, PrefsManager::completed);
    PrefsManager::setTotalCash(store, resultCash);
    setText(CashText, std::to_string(resultCash));
    setText(headshotText, std::to_string(c->levelsHeadshot));
    setText(usedTimeText, std::to_string(resultTime));
    showStars(playerLevelStar, resultStars);
}

bool Game_UI_Main::nothingLeftToPlay() const {
    // A missed headshot quota ends the last wave with the clock chain still scheduled: a continue
    // there would leave no creature to hunt and add a second chain, running the clock twice as fast.
    return _levelController && _levelController->levelsWave >= _levelController->waveCount();
}

void Game_UI_Main::OnCLickWatchVideo() {
    if (nothingLeftToPlay() || app().sceneLoadPending()) return;
    if (!ads_shows || !ads_shows->IsRewardedAdReady()) return;
    // A double tap would ask for the video twice before it covers the screen.
    const std::uint64_t frame = app().time().frameCount();
    if (continueAskedFrame_ && frame <= *continueAskedFrame_ + 1) return;
    continueAskedFrame_ = frame;
    // The reward may arrive after this scene is gone: deliver it only to the HUD that asked.
    Game_UI_Main* self = this;
    std::uint64_t myId = id();
    ads_shows->ShowRewardedVideo([self, myId] {
        if (instence == self && self->id() == myId && !self->destroyed()) self->OnVideoComplete();
    });
}

void Game_UI_Main::OnVideoComplete() {
    if (nothingLeftToPlay()) return;
    Game_levels* c = _levelController;
    setActive(gameOverDialog, false);
    // Play goes on as after a resume: the dialog's medium banner goes with it.
    if (ads_shows) ads_shows->hideMediumBanner();
    Game_levels::isGameOver = false;
    // The dialog stopped game time a second after it opened: a continue plays on at full speed.
    cancelInvoke(kDialogStop);
    app().time().setTimeScale(1);
    if (player && player->dead) player->RestoreHealth();
    if (!c || !c->currentLevel) return;
    if (c->levelsStar <= 0) c->levelsStar = 1;
    // A death leaves the old chain's next tick pending for up to a second; were it still due, it would
    // find the flag cleared and run on beside the new chain, and the clock would tick twice a second.
    c->cancelInvoke("CountLevelsTime");
    c->cancelInvoke("levelsCountDownTime");
    LevelMode mode = c->currentLevel->getMode();
    if (mode == LevelMode::FreeTime) {
        c->CountLevelsTime();
    } else if (mode == LevelMode::TimeTrial) {
        timeUsedBeforeVideo = c->currentLevel->getLevelTime() - c->levelsTime;
        timeBeforeContinues_ += timeUsedBeforeVideo;
        // Each threshold lowers the rating once. On a full clock again, a threshold already passed would
        // lower it a second time: with the one star left after a time-out, the three-star rule would take
        // the rating to 0 and fail the level for friendly losses that never happened.
        if (c->levelsTime < c->levelsMin3StarTime) c->levelsMin3StarTime = kThresholdPassed;
        if (c->levelsTime < c->levelsMin2StarTime) c->levelsMin2StarTime = kThresholdPassed;
        c->levelsTime = c->currentLevel->getLevelTime();
        c->levelsCountDownTime();
    }
}

void Game_UI_Main::leaveFor(const std::string& scene) {
    setActive(loading, true);
    app().loadSceneAsync(scene);
}

void Game_UI_Main::OnCLickReplay() {
    if (app().sceneLoadPending()) return;
    app().time().setTimeScale(1);
    leaveFor("Gameplay");
}

void Game_UI_Main::OnCLickNextLevel() {
    // A second press before the scene goes would advance the stored level twice.
    if (app().sceneLoadPending()) return;
    app().time().setTimeScale(1);
    PreferenceStore& store = prefsFor(app());
    {
        // Both unlock records and the menu's counters advance together, or none of them does.
        PreferenceStore::Transaction advance(store);
        const int n = PrefsManager::getCurrentLevel(store);
        if (PrefsManager::getCurrentLevelStatus(store, n + 1) != PrefsManager::unLocked)
            PrefsManager::setCurrentLevelStatus(store, n + 1, PrefsManager::unLocked);
        PrefsManager::setCurrentLevel(store, n + 1);
        Preferences& menu = Preferences::Instance(app());
        menu.setLevel(menu.Level() + 1);
        const int levelCount = _levelController ? static_cast<int>(_levelController->levels.size()) : 0;
        if (menu.UnlockLevel() < levelCount) menu.setUnlockLevel(menu.UnlockLevel() + 1);
    }
    leaveFor("Gamesscene");
}

void Game_UI_Main::OnCLickHome() {
    if (app().sceneLoadPending()) return;
    app().time().setTimeScale(1);
    setActive(pauseDialog, false);
    setActive(loading, true);
    if (ads_shows) {
        ads_shows->ShowInterstitial();
        ads_shows->hideMediumBanner();
    }
    app().loadSceneAsync("Main");
}

}  // namespace fh
