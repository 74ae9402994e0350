// The start-up scene's privacy gate: the notice shows on the first launch only, and the menu loads
// 2.2 s after it is accepted (at once on later launches). On the first launch the ad objects wait
// for the accept: nothing is requested, shown or consented to while the notice is up.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace fh {

class GameObject;
class Image;
class PreferenceStore;

class load_ppp : public Component {
public:
    GameObject* PrivacyPanel = nullptr;
    // Built inactive on a first launch, activated by the accept (the ad manager, the app-open
    // caller); empty on later launches, where they start with the scene.
    std::vector<GameObject*> startOnAccept;
    // Shown through the hand-over's wait: a bar that fills as the wait runs.
    GameObject* waitIndicator = nullptr;
    Image* waitBar = nullptr;

    static constexpr double kHandOverDelay = 2.2;
    static constexpr double kNoticeFade = 0.3;

    // Whether this launch shows the notice: "firsttime" is not yet stored as 1.
    static bool firstLaunch(PreferenceStore& store);

    // "firsttime" is stored (and flushed) when the panel is shown, not when it is accepted: a player
    // who closes the app on the notice does not see it again.
    void start() override;
    void update() override;
    // The accept button. A second press while the hand-over waits starts nothing more.
    void loadpp();

private:
    Routine LoadScenes();
    bool loading_ = false;
    double waitStart_ = 0;
};

}  // namespace fh
