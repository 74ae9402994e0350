// Timed hand-over of the start-up scene.
#include "shell/LoadLevel.h"

#include "platform/core/App.h"

namespace fh {

void LoadLevel::start() {
    app().time().setTimeScale(1);
    invoke("nextLevel", Delay, [this] { nextLevel(); });
}

void LoadLevel::nextLevel() {
    app().loadScene(1);
}

}  // namespace fh
