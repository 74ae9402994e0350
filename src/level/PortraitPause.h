// Play stops behind a "turn your phone" panel while a touch player holds the phone upright, since the
// thumbs' controls are laid out for a phone held on its side; turned back, play goes on where it
// stopped. The rule: the window is taller than wide while the player's last input was a touch, and a
// level is being played (no dialog of the level's open). The level's dialogs stay usable upright.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Game_UI_Main;
class GameObject;

class PortraitPause : public Component {
public:
    Game_UI_Main* hud = nullptr;
    GameObject* panel = nullptr;  // hidden while play goes on

    void update() override;
    // The panel's way to the pause menu, for a player who leaves without turning the phone.
    void OnClickPauseMenu();
    // Held upright by a touch player now (a headless run has no window and so no shape).
    bool upright() const;
    // The panel is up and game time stopped by it.
    bool holding() const { return holding_; }

private:
    bool inPlay() const;
    void hold();
    // Takes the panel down; `resume` gives game time back its speed, else whatever took over (the
    // pause menu, a result dialog) keeps the clock as it wants it.
    void release(bool resume);

    bool holding_ = false;
    double heldScale_ = 1;
};

}  // namespace fh
