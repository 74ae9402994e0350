// One wave of a level: the object above its creatures and how many of them are hostile and friendly.
#pragma once

namespace fh {

class GameObject;

struct Wave {
    GameObject* waveParent = nullptr;  // inactive until the wave begins
    int levelsEnemy = 0;               // hostile kills that end the wave
    int levelsFriendly = 0;            // creatures of the wave that must not be killed
};

}  // namespace fh
