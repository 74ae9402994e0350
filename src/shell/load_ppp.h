// The start-up scene's privacy gate: the notice shows on the first launch only, and the menu loads
// 2.2 s after it is accepted (at once on later launches).
#pragma once

#include "platform/core/Component.h"

namespace fh {

class GameObject;

class load_ppp : public Component {
public:
    GameObject* PrivacyPanel = nullptr;

    static constexpr double kHandOverDelay = 2.2;

    // "firsttime" is stored (and flushed) when the panel is shown, not when it is accepted: a player
    // who closes the app on the notice does not see it again.
    void start() override;
    // The accept button. A second press while the hand-over waits starts nothing more.
    void loadpp();

private:
    Routine LoadScenes();
    bool loading_ = false;
};

}  // namespace fh
