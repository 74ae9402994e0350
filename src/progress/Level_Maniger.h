// One button of the level select: shows from the progress store whether its level may be played,
// and for a won level its best time and stars; pressed, it starts the level.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace fh {

class Text;
class Button;
class GameObject;

class Level_Maniger : public Component {
public:
    int levelNo = 0;  // from 0
    Text* levelTxt = nullptr;
    GameObject* levelLock = nullptr;
    GameObject* starPanel = nullptr;
    std::vector<GameObject*> star;
    Text* levelTimeText = nullptr;
    Button* levelButton = nullptr;  // found on the same object when the component wakes

    // Stores this level as the current one and loads "Gameplay" as the only scene.
    void loadLevel();

    // Re-reads the store; runs whenever the object becomes active and at the first frame.
    void refresh();
    // The number of `star` objects that are active.
    int starsShown() const;

    void awake() override;
    void onEnable() override;
    void start() override;
};

}  // namespace fh
