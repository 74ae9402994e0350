// Slides its element to `finalPosition` each time it is shown, after waiting as long as the slide
// takes. Hidden, the element goes back to where it was made, so every appearance starts there.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace fh {

class SimpleMove : public Component {
public:
    glm::vec3 finalPosition{0.f};  // anchored position of a UI element, else world position
    float time = 0.3f;             // seconds of waiting, then seconds of moving
    Ease easeType = Ease::EaseOutQuad;
    glm::vec3 startPosition{0.f};  // recorded when created

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    TweenHandle tween_;
};

}  // namespace fh
