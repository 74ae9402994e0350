// The main menu's panels and dialogs.
#include "shell/UI_gamesm.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"
#include "platform/ui/Widgets.h"
#include "shell/DescriptionPopup.h"
#include "shell/LoadingGame_Manager.h"
#include "shell/RateUS_Popup.h"
#include "shell/SettingsPanel.h"
#include "shell/StorePage.h"
#include "shell/UpDateGame.h"

namespace fh {

namespace {
// A dialog that is not set counts as not shown, as does one whose parent is hidden.
bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}
}  // namespace

void UI_gamesm::awake() {
    app().time().setTimeScale(1);
}

void UI_gamesm::onEnable() {
    setActive(mainMenu, true);
    setActive(gunSelection, false);
    setActive(levelsSelection, false);
}

void UI_gamesm::update() {
    if (app().input().keyUp("Escape")) back();
}

void UI_gamesm::back() {
    // The intro overlay and the settings panel close themselves on the same key.
    if (app().findFirst<LoadingGame_Manager>() || app().findFirst<SettingsPanel>()) return;
    // Each branch returns after closing one thing, so one key press closes one popup, in the order
    // tested here.
    if (auto* update = app().findFirst<UpDateGame>(); update && shown(update->upgradePopUp)) {
        update->btnCancel();
        return;
    }
    if (RateUS_Popup* rate = RateUS_Popup::instance; rate && shown(rate->popUp)) {
        rate->btnNoClick();
        return;
    }
    // Must come before the mainCanvas check below: OnClickExit switches the canvas off, so that
    // check would return first and Escape could not close the quit dialog.
    if (shown(quitDialog)) {
        OnClickNo();
        return;
    }
    for (GameObject* dialog : {rateUsDialog, moreGamesDialog})
        if (shown(dialog)) {
            objectDeactive(dialog);
            return;
        }
    if (auto* popup = app().findFirst<DescriptionPopup>()) {
        popup->btnNo();
        return;
    }
    // A dialog the menu does not own (the shop's) holds the screen: it has its own buttons.
    if (mainCanvas && !mainCanvas->interactable) return;
    // The else matters. OnClickGunSelectionBack shows the main panel, so separate ifs would find
    // it shown and open the quit dialog on the same key press.
    if (shown(gunSelection))
        OnClickGunSelectionBack();
    else if (shown(levelsSelection))
        OnClickBack();
    else if (shown(mainMenu))
        OnClickExit();
}

void UI_gamesm::OnClickPlay() {
    setActive(mainMenu, false);
    setActive(gunSelection, true);
}

void UI_gamesm::OnClickGunSelectionPlay() {
    setActive(gunSelection, false);
    setActive(levelsSelection, true);
}

void UI_gamesm::OnClickGunSelectionBack() {
    setActive(gunSelection, false);
    setActive(mainMenu, true);
}

void UI_gamesm::OnClickBack() {
    setActive(mainMenu, true);
    setActive(levelsSelection, false);
}

// Nothing in this class hides the loading panel again, not even onEnable.
void UI_gamesm::loadingOn() {
    setActive(levelsSelection, false);
    setActive(loading, true);
}

// Paired with OnClickNo. The canvas is switched off here so the menu behind takes no clicks, and
// closing quitDialog by another route, such as objectDeactive, would leave it off.
void UI_gamesm::OnClickExit() {
    setActive(quitDialog, true);
    if (mainCanvas) mainCanvas->interactable = false;
}

void UI_gamesm::OnClickYes() {
    deviceFor(app()).quit(app());
}

void UI_gamesm::OnClickNo() {
    setActive(quitDialog, false);
    if (mainCanvas) mainCanvas->interactable = true;
}

void UI_gamesm::OnClickRateUs() {
    setActive(rateUsDialog, true);
}

void UI_gamesm::OnRateUs() {
    openStorePage(app(), storeLinkBase);
}

void UI_gamesm::OnClickMoreGames() {
    setActive(moreGamesDialog, true);
}

void UI_gamesm::OnMoreGames() {
    deviceFor(app()).openURL(developerPage);
}

void UI_gamesm::OnClickPrivacyPolicy() {
    deviceFor(app()).openURL(privacyPolicyPage);
}

void UI_gamesm::objectDeactive(GameObject* dialog) {
    setActive(dialog, false);
}

}  // namespace fh
