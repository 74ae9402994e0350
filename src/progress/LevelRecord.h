// A won level's record on a level button: its stars and best time from the progress store, "--:--"
// while it has none. The level select's buttons show it through their Level_Maniger; the menu's
// level grid, whose padlocks follow the unlocked-level counter, carries it on its own.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace fh {

class GameObject;
class PreferenceStore;
class Text;

// Shows level `levelNo`'s record: for a completed level the best time ("75 sec"), the star panel and
// the first k star icons (k the stored stars, never past the icons); otherwise no icons and "--:--",
// the star panel left as it is.
void showLevelRecord(PreferenceStore& store, int levelNo, GameObject* starPanel,
                     const std::vector<GameObject*>& star, Text* timeText);

// How many of the star icons are lit.
int starsLit(const std::vector<GameObject*>& star);

class LevelRecord : public Component {
public:
    int levelNo = 0;
    GameObject* starPanel = nullptr;
    std::vector<GameObject*> star;
    Text* levelTimeText = nullptr;

    // Re-reads the store; runs whenever the object becomes active.
    void refresh();

    void onEnable() override;
};

}  // namespace fh
