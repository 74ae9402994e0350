// The level select after a win.
#include "shell/LevelSelectFlow.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/Level_Maniger.h"
#include "progress/PrefsManager.h"
#include "shell/RateUS_Popup.h"

namespace fh {

int LevelSelectFlow::nextLevel() const {
    const int stored = PrefsManager::getCurrentLevel(prefsFor(app()));
    const int last = static_cast<int>(levels.size()) - 1;
    return std::clamp(stored, 0, std::max(last, 0));
}

void LevelSelectFlow::start() {
    if (levels.empty()) return;
    const int n = nextLevel();
    if (playNextLabel) playNextLabel->text = "Play Level " + std::to_string(n + 1);
    if (Level_Maniger* m = levels[static_cast<std::size_t>(n)])
        if (auto* img = m->getComponent<Image>()) img->color = highlight;
}

void LevelSelectFlow::update() {
    // The Back key acts as the Home button would; a prompt over the screen keeps the key for itself.
    if (!app().input().keyUp("Escape")) return;
    if (RateUS_Popup* rate = RateUS_Popup::instance; rate && rate->popUp && rate->popUp->activeInHierarchy())
        return;
    if (homeButton) homeButton->click();
}

void LevelSelectFlow::OnClickPlayNext() {
    if (leaving_ || levels.empty()) return;
    Level_Maniger* m = levels[static_cast<std::size_t>(nextLevel())];
    if (!m || !m->levelButton || !m->levelButton->clickable()) {
        Log::warning("Level select: level " + std::to_string(nextLevel() + 1) + " is not open to play");
        return;
    }
    leaving_ = true;
    m->loadLevel();
}

void LevelSelectFlow::OnClickHome() {
    // A second press, or the Back key in the same frame, loads nothing more.
    if (leaving_ || app().sceneLoadPending()) return;
    leaving_ = true;
    app().loadSceneAsync("Main");
}

}  // namespace fh
