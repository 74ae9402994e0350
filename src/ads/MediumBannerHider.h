// Keeps the medium banner off a screen it would cover: each time the screen's object becomes active
// (the first time too) the medium banner is hidden. The screens that want the banner show it again
// themselves when they open (the pause and result dialogs, the exit popup, the loading screen).
#pragma once

#include "platform/core/Component.h"

namespace fh {

class MediumBannerHider : public Component {
public:
    void onEnable() override;
};

}  // namespace fh
