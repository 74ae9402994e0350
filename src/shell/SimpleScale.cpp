// Scale of an element as it appears.
#include "shell/SimpleScale.h"

#include "platform/core/App.h"
#include "platform/tween/Tweener.h"
#include "shell/ElementPlacement.h"

namespace fh {

void SimpleScale::awake() {
    startSize = elementScale(gameObject());
}

void SimpleScale::onEnable() {
    // Starts from the current scale; awake has already recorded startSize.
    tween_ =
        Tweener::of(app()).play(elementScale(gameObject()), finalSize, {time, 0, easeType, TweenLoop::Once},
                                [this](const glm::vec3& s) { setElementScale(gameObject(), s); });
}

void SimpleScale::onDisable() {
    // Stopped before the reset, or a running tween could overwrite the restored size on its next
    // step.
    tween_.stop();
    setElementScale(gameObject(), startSize);
}

}  // namespace fh
