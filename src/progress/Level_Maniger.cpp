// The level select button.
#include "progress/Level_Maniger.h"

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/LevelRecord.h"
#include "progress/PrefsManager.h"

namespace fh {

// Draws one level button from the unlock status in the store and, when pressed, records that level
// and starts the gameplay scene. The button must be found on waking, before refresh() runs,
// because refresh() skips a button pointer that is null.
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
    // A level with no stored status reads as "", which differs from `unLocked`, so it is drawn as
    // locked.
    if (PrefsManager::getCurrentLevelStatus(store, levelNo) != PrefsManager::unLocked) {
        if (levelLock) levelLock->setActive(true);
        if (levelButton) levelButton->interactable = false;
        return;
    }
    if (levelLock) levelLock->setActive(false);
    if (levelButton) levelButton->interactable = true;
    showLevelRecord(store, levelNo, starPanel, star, levelTimeText);
}

int Level_Maniger::starsShown() const {
    return starsLit(star);
}

void Level_Maniger::loadLevel() {
    // One level is played: a second level button pressed before the scene goes changes nothing.
    if (app().sceneLoadPending()) return;
    PrefsManager::setCurrentLevel(prefsFor(app()), levelNo);
    app().loadSceneAsync("Gameplay");
}

}  // namespace fh
