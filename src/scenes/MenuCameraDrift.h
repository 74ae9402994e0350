// The camera behind the main menu: it drifts slowly round the clearing, looking out into the forest,
// so the menu stands over a living scene instead of a flat colour. It moves on the game's clock and
// decides nothing.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class MenuCameraDrift : public Component {
public:
    float radius = 7;            // metres from the clearing's middle
    float height = 1.9f;         // eye height over the floor
    float degreesPerSecond = 2;  // round the clearing
    float startDegrees = 200;

    void start() override;
    void update() override;

private:
    void place();
    double since_ = 0;
};

}  // namespace fh
