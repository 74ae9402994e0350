// Timed hand-over of the start-up scene: after `Delay` seconds it loads the scene at index 1.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class LoadLevel : public Component {
public:
    float Delay = 3.0f;

    void start() override;
    void nextLevel();
};

}  // namespace fh
