// The pause for an absent player.
#include "level/PauseOnFocusLoss.h"

#include "ads/MediationHandler.h"
#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"

namespace fh {

namespace {
bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}
}  // namespace

void PauseOnFocusLoss::update() {
    if (app().input().focusLost()) pauseForAbsence();
}

void PauseOnFocusLoss::pauseForAbsence() {
    if (!hud) return;
    // Only play is paused: the start dialog holds the clock already, a result dialog has ended the
    // level (or is about to), and an open panel stays as it is.
    if (shown(hud->pauseDialog) || shown(hud->levelsStartDialog) || shown(hud->gameOverDialog) ||
        shown(hud->levelCompleteDialog) || Game_levels::isGameOver || Game_levels::isLevelComplete)
        return;
    hud->pauseDialog->setActive(true);
    if (hud->ads_shows) hud->ads_shows->ShowMediumBanner(BannerPosition::BottomRight);
    app().time().setTimeScale(0);
}

}  // namespace fh
