// The in-level HUD and its dialogs.
#include "level/Game_UI_Main.h"

#include <algorithm>
#include <cmath>

#include "ads/MediationHandler.h"
#include "level/Game_levels.h"
#include "level/Level_Plays.h"
#include "level/ResultCard.h"
#include "level/WaveController.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/HuntRecord.h"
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
    updateHandBack();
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
    if (ammoText && !gearInHandName.empty())
        ammoText->text = gearInHandCount;
    else if (ammoText && playerWeapon)
        if (Weapon* w = playerWeapon->current())
            ammoText->text = std::to_string(w->bulletsLeft) + "/" + std::to_string(w->ammo);
    if (c->currentLevel) {
        int still = c->currentLevel->headShotCount - c->levelsHeadshot;
        setText(hudHeadshotText, still >= 1 ? std::to_string(still) : "0");
    }
    setText(hudTimeText, std::to_string(c->levelsTime));
    showStars(hudLevelStar, c->levelsStar);
}

void Game_UI_Main::showCreatureHealth(int bar, float fill, bool show) {
    if (bar < 0 || bar >= static_cast<int>(EnemyHeathBar.size()) || !EnemyHeathBar[bar]) return;
    GameObject& object = *EnemyHeathBar[bar];
    if (show) object.setActive(true);
    if (object.children().size() < 2) return;
    const GameObject& fillObject = *object.children()[1];
    if (static_cast<std::size_t>(bar) >= barFills_.size())
        barFills_.resize(static_cast<std::size_t>(bar) + 1);
    BarFill& f = barFills_[static_cast<std::size_t>(bar)];
    if (f.object != &fillObject || f.version != app().componentsVersion())
        f = {&fillObject, app().componentsVersion(), fillObject.getComponent<Image>()};
    if (f.image) f.image->setFillAmount(fill);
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
    // A pause during a continue's count returns to the count, which holds game time until it ends.
    if (handingBack()) app().time().setTimeScale(0);
}

void Game_UI_Main::GameOver(std::string message) {
    if (Game_levels* c = _levelController) {
        // The play's kills so far reach the hunt record now; a continue's later ones come with its end.
        LevelResult r = c->result(c->ending);
        c->ending = LevelEnd::Other;
        r.message = message;
        const StoredResult stored = HuntRecord::write(prefsFor(app()), r);
        if (resultCard) resultCard->show(r, stored);
    }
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
    // One record of the win: the store is written from it and the card shows it.
    const LevelResult r = c->result(LevelEnd::Won);
    resultStars = r.stars;
    resultTime = r.timeUsed;
    const StoredResult stored = HuntRecord::write(prefsFor(app()), r);
    resultCash = static_cast<int>(stored.paid);
    if (resultCard) resultCard->show(r, stored);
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
    if (nothingLeftToPlay() || app().sceneLoadPending() || !shown(gameOverDialog)) return;
    if (!ads_shows || !ads_shows->IsRewardedAdReady()) return;
    // A double tap would ask for the video twice before it covers the screen.
    const std::uint64_t frame = app().time().frameCount();
    if (continueAskedFrame_ && frame <= *continueAskedFrame_ + 1) return;
    continueAskedFrame_ = frame;
    // The level waits behind the ad, stopped at once rather than a second after the dialog opened:
    // beasts must not walk up to the player while the ad covers the screen.
    cancelInvoke(kDialogStop);
    timeZero();
    ask_ = ContinueAsk{ask_.number + 1};
    // Either answer may arrive after this scene is gone: deliver it only to the HUD that asked.
    Game_UI_Main* self = this;
    const std::uint64_t myId = id();
    const std::uint64_t ask = ask_.number;
    auto alive = [self, myId] { return instence == self && self->id() == myId && !self->destroyed(); };
    ads_shows->ShowRewardedVideoWithClose(
        [self, alive, ask] {
            if (alive()) self->continueRewarded(ask);
        },
        [self, alive, ask] {
            if (alive()) self->continueAdGone(ask);
        });
}

// The reward alone does not continue: the ad still covers the screen until it is closed. A reward
// reported after the close (some networks do) continues at once.
void Game_UI_Main::continueRewarded(std::uint64_t ask) {
    if (ask != ask_.number || ask_.rewarded) return;  // an older ad's, or a second one for this ad
    ask_.rewarded = true;
    if (ask_.adGone) OnVideoComplete();
}

// Closed early, or never rewarded, or failed to show: without a reward the dialog stays as it was.
void Game_UI_Main::continueAdGone(std::uint64_t ask) {
    if (ask != ask_.number || ask_.adGone) return;
    ask_.adGone = true;
    if (ask_.rewarded)
        OnVideoComplete();
    else if (ads_shows)
        ads_shows->LoadRewardedVideo();  // another ad, for the player's second try
}

void Game_UI_Main::OnVideoComplete() {
    // A continue returns a game over to play: with no game-over dialog open there is nothing to give.
    if (nothingLeftToPlay() || !shown(gameOverDialog)) return;
    Game_levels* c = _levelController;
    setActive(gameOverDialog, false);
    // Play goes on as after a resume: the dialog's medium banner goes with it.
    if (ads_shows) ads_shows->hideMediumBanner();
    Game_levels::isGameOver = false;
    // The dialog's pending stop would cut into the play after the count.
    cancelInvoke(kDialogStop);
    // The player comes back whole, whatever ended the level, and with room to act.
    if (player) player->RestoreHealth();
    moveHostilesBack();
    startHandBack();
    // The next game over may be continued too.
    if (ads_shows) ads_shows->LoadRewardedVideo();
    if (!c || !c->currentLevel) return;
    if (c->levelsStar <= 0) {
        c->levelsStar = 1;
        c->noteStars(StarLoss::FriendlyKilled);
    }
    // A death leaves the old chain's next tick pending for up to a second; were it still due, it would
    // find the flag cleared and run on beside the new chain, and the clock would tick twice a second.
    c->cancelInvoke("CountLevelsTime");
    c->cancelInvoke("levelsCountDownTime");
    LevelMode mode = c->currentLevel->getMode();
    if (mode == LevelMode::FreeTime) {
        c->CountLevelsTime();
    } else if (mode == LevelMode::TimeTrial) {
        timeUsedBeforeVideo = c->currentLevel->getLevelTime() - c->levelsTime;
        c->timeBeforeContinues += timeUsedBeforeVideo;
        // Each threshold lowers the rating once. On a full clock again, a threshold already passed would
        // lower it a second time: with the one star left after a time-out, the three-star rule would take
        // the rating to 0 and fail the level for friendly losses that never happened.
        if (c->levelsTime < c->levelsMin3StarTime) c->levelsMin3StarTime = kThresholdPassed;
        if (c->levelsTime < c->levelsMin2StarTime) c->levelsMin2StarTime = kThresholdPassed;
        c->levelsTime = c->currentLevel->getLevelTime();
        c->levelsCountDownTime();
    }
}

namespace {
float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
// The hostiles that can still reach the player: alive, in play, not friendly.
template <class F>
void forEachLivingHostile(App& app, F&& f) {
    for (CreatureAI* ai : app.findAll<CreatureAI>()) {
        auto* health = ai->getComponent<CreatureDamage>();
        if (health && !health->dead && !health->isFriendly) f(*ai);
    }
}
}  // namespace

bool Game_UI_Main::hostileNear() const {
    if (!player) return false;
    const glm::vec3 at = player->transform().position();
    bool near = false;
    forEachLivingHostile(app(), [&](CreatureAI& ai) {
        near = near || flatDistance(ai.transform().position(), at) < safeDistance;
    });
    return near;
}

// Each hostile within the safe distance stands at that distance, on the line from the player through
// it (straight behind the player's back when it stood on the player), and breaks off as after a
// hit: it neither sees nor hears the player for a few seconds after the count.
void Game_UI_Main::moveHostilesBack() {
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    const glm::vec3 behind = player->transform().rotation() * glm::vec3(0.f, 0.f, -1.f);
    forEachLivingHostile(app(), [&](CreatureAI& ai) {
        const glm::vec3 p = ai.transform().position();
        const float d = flatDistance(p, at);
        if (d >= safeDistance) return;
        glm::vec2 away = d > 0.01f ? glm::vec2(p.x - at.x, p.z - at.z) / d : glm::vec2(behind.x, behind.z);
        if (glm::length(away) < 1e-4f) away = {0.f, -1.f};
        away = glm::normalize(away);
        ai.transform().setPosition({at.x + away.x * safeDistance, p.y, at.z + away.y * safeDistance});
        if (WaveController::waveController) WaveController::HideFromPlayer(&ai);
    });
}

void Game_UI_Main::startHandBack() {
    handBackLeft_ = handBackSeconds;
    app().time().setTimeScale(0);
    // No looking, walking, firing or using until the count ends.
    if (player) player->setEnabled(false);
    setActive(handBackText ? &handBackText->gameObject() : nullptr, true);
    setText(handBackText, std::to_string(static_cast<int>(std::ceil(handBackLeft_))));
}

void Game_UI_Main::updateHandBack() {
    if (!handingBack()) return;
    // The count waits while the pause panel is open (a pause, or the player leaving the app).
    if (!shown(pauseDialog)) handBackLeft_ -= app().time().unscaledDeltaTime();
    if (handBackLeft_ <= 1e-9) {
        endHandBack();
        return;
    }
    setText(handBackText, std::to_string(static_cast<int>(std::ceil(handBackLeft_ - 1e-9))));
    // The panel has the player's attention meanwhile; the count shows again on resume.
    setActive(handBackText ? &handBackText->gameObject() : nullptr, !shown(pauseDialog));
}

void Game_UI_Main::endHandBack() {
    handBackLeft_ = 0;
    setActive(handBackText ? &handBackText->gameObject() : nullptr, false);
    app().time().setTimeScale(1);
    if (player) player->setEnabled(true);
}

void Game_UI_Main::showGearInHand(std::string name, std::string count) {
    gearInHandName = std::move(name);
    gearInHandCount = std::move(count);
}

void Game_UI_Main::showGunInHand() {
    gearInHandName.clear();
    gearInHandCount.clear();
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
