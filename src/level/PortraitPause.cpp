// The pause for a phone held upright.
#include "level/PortraitPause.h"

#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Display.h"

namespace fh {

namespace {
// Each frame compares how the phone is held and whether a level is in play with holding_, and
// takes or gives up the game clock when they change. The hold ends only through update, so update
// has to keep running while the time scale is 0. Turning the phone restores the saved scale; a
// dialog taking over leaves the clock alone.
bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}
}  // namespace

bool PortraitPause::upright() const {
    const Display* d = app().findService<Display>();
    return d && app().input().usingTouch && d->windowSize.y > d->windowSize.x;
}

bool PortraitPause::inPlay() const {
    return hud && !shown(hud->levelsStartDialog) && !shown(hud->pauseDialog) && !shown(hud->gameOverDialog) &&
           !shown(hud->levelCompleteDialog) && !shown(hud->loading) && !Game_levels::isGameOver &&
           !Game_levels::isLevelComplete;
}

void PortraitPause::update() {
    if (!holding_) {
        if (upright() && inPlay()) hold();
    } else if (!upright()) {
        release(true);
    } else if (!inPlay()) {
        release(false);
    }
}

void PortraitPause::hold() {
    holding_ = true;
    // Read before the zero is written: a game running at 0.5 comes back at 0.5, not 1.
    heldScale_ = app().time().timeScale();
    app().time().setTimeScale(0);
    if (panel) panel->setActive(true);
}

void PortraitPause::release(bool resume) {
    holding_ = false;
    if (panel) panel->setActive(false);
    if (resume) app().time().setTimeScale(heldScale_);
}

void PortraitPause::OnClickPauseMenu() {
    // The pause menu then owns the clock; the panel goes at the next update.
    if (holding_ && hud) hud->OnCLickPause();
}

}  // namespace fh
