// Delayed slide of an element as it appears.
#include "shell/SimpleMove.h"

#include "platform/core/App.h"
#include "platform/tween/Tweener.h"
#include "shell/ElementPlacement.h"

namespace fh {

void SimpleMove::awake() {
    startPosition = elementPosition(gameObject());
}

void SimpleMove::onEnable() {
    tween_ = Tweener::of(app()).play(elementPosition(gameObject()), finalPosition,
                                     {time, time, easeType, TweenLoop::Once},
                                     [this](const glm::vec3& p) { setElementPosition(gameObject(), p); });
}

void SimpleMove::onDisable() {
    // A slide left running would carry the hidden element away from its start again.
    tween_.stop();
    setElementPosition(gameObject(), startPosition);
}

}  // namespace fh
