// The main menu's level grid and its way out: a level button stores the level and loads it behind
// the loading screen; the exit, privacy and rate-us popups; the store links. Asks the mediation
// interface for a medium banner and an interstitial when the player leaves the menu.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

class Button;
class GameObject;
class MediationHandler;

class MM_Controlers : public Component {
public:
    GameObject* popupPrivcyPolicy = nullptr;
    GameObject* popupExit = nullptr;
    GameObject* loading = nullptr;  // carries the Loading component
    std::vector<Button*> Levels;    // button i starts level i; each has a "_locks" child
    MediationHandler* ads_shows = nullptr;
    // Settings.
    std::string storeLinkBase;
    std::string developerPage;
    // Set by the scene when the player comes back from a won level: that return is a rate-us
    // occasion.
    bool afterWonLevel = false;

    void start() override;

    void OnClickPlay(int levelNumber);
    void OnClickExit();
    void OnClickRateus();
    void onClickRateUS();
    void OnClickMoreGames();
    void OnClickPrivcyPolicy();

    // Padlocks and interactivity from the unlocked level: levels 0 to it inclusive are playable.
    void refreshLevels();

private:
    bool levelChosen_ = false;
};

}  // namespace fh
