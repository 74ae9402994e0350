// The level select button.
#include "progress/Level_Maniger.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefsManager.h"

namespace fh {

// Shows one level's stored progress on its select button and starts that level when pressed. The
// button is looked up on waking, and refresh() then sets the lock, time and stars from the store,
// skipping widgets that are not wired. `levelNo` counts from 0 and is the key for each store
// lookup, while the label shows it plus one.
void Level_Maniger::awake() {
    levelButton = getComponent<Button>();
}

void Level_Maniger::onEnable() {
    refresh();
}

void Level_Maniger::start() {
    if (levelTxt) levelTxt->text = std::to_string(levelNo + 1);
    refresh();
}

void Level_Maniger::refresh() {
    PreferenceStore& store = prefsFor(app());
    // A locked level returns early, leaving the time and stars as they were.
    if (PrefsManager::getCurrentLevelStatus(store, levelNo) != PrefsManager::unLocked) {
        if (levelLock) levelLock->setActive(true);
        if (levelButton) levelButton->interactable = false;
        return;
    }
    if (levelLock) levelLock->setActive(false);
    if (levelButton) levelButton->interactable = true;
    if (PrefsManager::getLevelCompleteStatus(store, levelNo) == PrefsManager::completed) {
        if (levelTimeText)
            levelTimeText->text = std::to_string(PrefsManager::getLevelBestTime(store, levelNo)) + " sec";
        if (starPanel) starPanel->setActive(true);
        // All stars go off first, so a repeated refresh leaves none lit from before.
        for (GameObject* s : star)
            if (s) s->setActive(false);
        // A stored count beyond the icons (or below zero) lights what there is, never past the list.
        const int count = static_cast<int>(star.size());
        // With three icons, a stored 5 lights 3 and a stored -1 lights none.
        const int k = std::clamp(PrefsManager::getLevelsStars(store, levelNo), 0, count);
        for (int i = 0; i < k; ++i)
            if (star[static_cast<std::size_t>(i)]) star[static_cast<std::size_t>(i)]->setActive(true);
    } else {
        for (GameObject* s : star)
            if (s) s->setActive(false);
        if (levelTimeText) levelTimeText->text = "--:--";
    }
}

int Level_Maniger::starsShown() const {
    return static_cast<int>(
        std::count_if(star.begin(), star.end(), [](GameObject* s) { return s && s->activeSelf(); }));
}

void Level_Maniger::loadLevel() {
    // One level is played: a second level button pressed before the scene goes changes nothing.
    if (app().sceneLoadPending()) return;
    // Stored before the load is requested, so the choice is in place when the scene starts.
    PrefsManager::setCurrentLevel(prefsFor(app()), levelNo);
    app().loadSceneAsync("Gameplay");
}

}  // namespace fh
