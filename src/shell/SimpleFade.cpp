// Fade of an element as it appears.
#include "shell/SimpleFade.h"

#include "platform/core/App.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Widgets.h"

namespace fh {

void SimpleFade::awake() {
    if (!getComponent<CanvasGroup>()) gameObject().addComponent<CanvasGroup>();
}

void SimpleFade::onEnable() {
    // The group is looked up on each step, so a group removed meanwhile is never written.
    tween_ = Tweener::of(app()).play(alphaSizeFrom, alphaSizeTo, {time, 0, easeType, TweenLoop::Once},
                                     [this](float alpha) {
                                         if (auto* g = getComponent<CanvasGroup>()) g->alpha = alpha;
                                     });
}

}  // namespace fh
