// Pauses a level the moment the player leaves it (the window loses its focus or is minimised; on a
// phone, the app goes to the background): the pause panel opens and game time stops at once. Coming
// back does not resume: the player does, with the panel's own button or Back.
//
// The panel's banner is asked for as a pause asks for it, but not its interstitial: a player who
// comes back is met by the app-open ad, and an interstitial shown while they were away would stand
// on screen beside it, two full-screen ads at once.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Game_UI_Main;

class PauseOnFocusLoss : public Component {
public:
    Game_UI_Main* hud = nullptr;

    void update() override;
    // Opens the pause panel for an absent player, when a level is being played.
    void pauseForAbsence();
};

}  // namespace fh
