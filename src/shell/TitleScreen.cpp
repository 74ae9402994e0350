// The title screen.
#include "shell/TitleScreen.h"

#include "platform/core/App.h"

namespace fh {

// Entering the menu always plays at normal speed: a level may have left the clock stopped.
void TitleScreen::awake() {
    app().time().setTimeScale(1);
}

void TitleScreen::OnClickPlay() {
    if (app().sceneLoadPending()) return;
    app().loadSceneAsync("Gamesscene");
}

}  // namespace fh
