// The main menu's panels and small dialogs: main panel, gun selection (the weapon shop), level
// selection and the loading screen, one at a time; the quit confirmation, the rate and more-games
// dialogs. Also where the Back key goes on the menu.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class CanvasGroup;
class GameObject;

class UI_gamesm : public Component {
public:
    GameObject* mainMenu = nullptr;
    GameObject* gunSelection = nullptr;
    GameObject* levelsSelection = nullptr;
    GameObject* loading = nullptr;
    GameObject* quitDialog = nullptr;
    CanvasGroup* mainCanvas = nullptr;  // switched off while the quit dialog shows
    GameObject* rateUsDialog = nullptr;
    GameObject* moreGamesDialog = nullptr;
    // Settings.
    std::string storeLinkBase;
    std::string developerPage;
    std::string privacyPolicyPage;

    // A level may have left the clock stopped: the menu always runs at normal speed.
    void awake() override;
    // Every entry into the menu starts on the main panel.
    void onEnable() override;
    // Back (Escape) released: closes the topmost popup or dialog; on a sub-panel goes back to the
    // main panel; on the main panel asks whether to quit.
    void update() override;

    void OnClickPlay();
    void OnClickGunSelectionPlay();
    void OnClickGunSelectionBack();
    void OnClickBack();
    void loadingOn();
    void OnClickExit();
    void OnClickYes();
    void OnClickNo();
    void OnClickRateUs();
    void OnRateUs();
    void OnClickMoreGames();
    void OnMoreGames();
    void OnClickPrivacyPolicy();
    void objectDeactive(GameObject* dialog);

private:
    void back();
};

}  // namespace fh
