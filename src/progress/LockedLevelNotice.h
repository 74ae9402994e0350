// The answer to a tap on a locked level: a short line at the foot of the level grid saying which
// level to win first, shown for a few seconds (on the unscaled clock: the menu may follow a pause).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class GameObject;
class Text;

class LockedLevelNotice : public Component {
public:
    GameObject* panel = nullptr;  // shown while the notice is up
    Text* message = nullptr;
    double showSeconds = 2.5;

    // A tap on locked level `levelNo` (from 0).
    void OnClickLocked(int levelNo);
    static std::string lockedText(int levelNo);

    void update() override;

private:
    double hideAt_ = 0;
};

}  // namespace fh
