// The owner's hold on a running tween.
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Tween.h"

namespace fh {

// Holds its tween weakly: assignment stops the current tween before taking over the other's, and a
// tween that is already destroyed counts as not playing.
TweenHandle& TweenHandle::operator=(TweenHandle&& other) noexcept {
    if (this != &other) {
        stop();
        tween_ = std::move(other.tween_);
    }
    return *this;
}

void TweenHandle::stop() {
    if (auto t = tween_.lock()) t->stop();
    tween_.reset();
}

bool TweenHandle::playing() const {
    auto t = tween_.lock();
    return t && !t->stopped();
}

}  // namespace fh
