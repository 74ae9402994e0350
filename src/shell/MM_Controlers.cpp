// The main menu's level grid, play and exit.
#include "shell/MM_Controlers.h"

#include "ads/MediationHandler.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/Preferences.h"
#include "progress/PrefsManager.h"
#include "shell/Loading.h"
#include "shell/RateUS_Popup.h"
#include "shell/StorePage.h"

namespace fh {

// Connects the menu's buttons to the stored progress, the loading screen and the ads. On start it
// looks up the ads handler and brings the level grid in line with the store; a level press then
// stores the number and hands over to Loading. The ads handler, popups and loading screen are
// optional, and steps that need a missing one are skipped.
void MM_Controlers::start() {
    ads_shows = app().findFirst<MediationHandler>();
    if (ads_shows) ads_shows->HideMediumBannerEvent();
    refreshLevels();
    if (afterWonLevel && RateUS_Popup::instance) RateUS_Popup::instance->CheckRateUS();
}

void MM_Controlers::refreshLevels() {
    Preferences& prefs = Preferences::Instance(app());
    prefs.Load();
    int unlocked = prefs.UnlockLevel();
    if (unlocked < 0) {
        // Level 0 is always playable: a store that says otherwise would leave nothing to play.
        Log::warning("Stored unlocked level " + std::to_string(unlocked) + " is below 0; level 1 stays open");
        unlocked = 0;
    }
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        Button* b = Levels[i];
        // An empty slot is skipped but keeps its index, so the later buttons still match their
        // levels.
        if (!b) continue;
        // Levels count from 0 and the unlocked one is included: a stored 2 opens buttons 0, 1 and
        // 2.
        const bool locked = static_cast<int>(i) > unlocked;
        if (GameObject* lock = b->gameObject().child("_locks")) lock->setActive(locked);
        b->interactable = !locked;
    }
}

void MM_Controlers::OnClickPlay(int levelNumber) {
    // The menu is left once: a second level press (same frame or later) stores and loads nothing.
    if (levelChosen_) return;
    levelChosen_ = true;
    Loading* screen = loading ? loading->getComponent<Loading>() : nullptr;
    // The load carries only the scene's name, so the chosen level is passed on through the store.
    PrefsManager::setCurrentLevel(prefsFor(app()), levelNumber);
    if (screen) screen->LoadLevel("Gameplay", 0.8f);
    if (ads_shows) {
        ads_shows->ShowMediumBanner(BannerPosition::BottomLeft);
        ads_shows->ShowInterstitial();
    }
}

void MM_Controlers::OnClickExit() {
    if (popupExit) popupExit->setActive(true);
    if (ads_shows) {
        ads_shows->ShowMediumBanner(BannerPosition::BottomRight);
        ads_shows->ShowInterstitial();
    }
}

void MM_Controlers::OnClickRateus() {
    if (RateUS_Popup* rate = RateUS_Popup::instance; rate && rate->popUp) rate->popUp->setActive(true);
}

void MM_Controlers::onClickRateUS() {
    openStorePage(app(), storeLinkBase);
}

void MM_Controlers::OnClickMoreGames() {
    deviceFor(app()).openURL(developerPage);
}

void MM_Controlers::OnClickPrivcyPolicy() {
    if (popupPrivcyPolicy) popupPrivcyPolicy->setActive(true);
}

}  // namespace fh
