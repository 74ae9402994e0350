// Quarter-turn swing of an object.
#include "shell/SimpleRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/App.h"
#include "platform/tween/Tweener.h"

namespace fh {

void SimpleRotate::onEnable() {
    // Captured once, so each step sets an angle from this pose instead of adding to the last step.
    const glm::quat start = transform().rotation();
    tween_ = Tweener::of(app()).play(
        0.f, 90.f, {time, 0, easeType, TweenLoop::PingPong}, [this, start](float degrees) {
            const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f));
            // With the turn on the left, a tilted object still swings about the world's axis.
            transform().setRotation(turn * start);
        });
}

}  // namespace fh
