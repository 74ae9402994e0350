// A level's stars and best time on its button.
#include "progress/LevelRecord.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefsManager.h"

namespace fh {

void showLevelRecord(PreferenceStore& store, int levelNo, GameObject* starPanel,
                     const std::vector<GameObject*>& star, Text* timeText) {
    for (GameObject* s : star)
        if (s) s->setActive(false);
    if (PrefsManager::getLevelCompleteStatus(store, levelNo) != PrefsManager::completed) {
        if (timeText) timeText->text = "--:--";
        return;
    }
    if (timeText) timeText->text = std::to_string(PrefsManager::getLevelBestTime(store, levelNo)) + " sec";
    if (starPanel) starPanel->setActive(true);
    // A stored count beyond the icons (or below zero) lights what there is, never past the list.
    const int k = std::clamp(PrefsManager::getLevelsStars(store, levelNo), 0, static_cast<int>(star.size()));
    for (int i = 0; i < k; ++i)
        if (star[static_cast<std::size_t>(i)]) star[static_cast<std::size_t>(i)]->setActive(true);
}

int starsLit(const std::vector<GameObject*>& star) {
    return static_cast<int>(
        std::count_if(star.begin(), star.end(), [](GameObject* s) { return s && s->activeSelf(); }));
}

void LevelRecord::onEnable() {
    refresh();
}

void LevelRecord::refresh() {
    showLevelRecord(prefsFor(app()), levelNo, starPanel, star, levelTimeText);
}

}  // namespace fh
