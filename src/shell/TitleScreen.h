// The title screen of "Main" until the full menu lands: the game's name and a play button that opens
// the level select.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class TitleScreen : public Component {
public:
    void awake() override;
    void OnClickPlay();
};

}  // namespace fh
