// Grows (or shrinks) its element to `finalSize` each time it is shown. Hidden, the element takes back
// the size it was made with, so a popup that starts small pops open on every appearance.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace fh {

class SimpleScale : public Component {
public:
    glm::vec3 finalSize{1.f};
    float time = 0.3f;  // seconds
    Ease easeType = Ease::EaseOutBack;
    glm::vec3 startSize{1.f};  // recorded when created

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    TweenHandle tween_;
};

}  // namespace fh
