// The engine clock.
#include "platform/core/Time.h"

#include <algorithm>

namespace fh {

void Time::beginFrame() {
    double dt = kFixedStep;
    if (!virtual_) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        // A stall (a debugger, a dragged window) must not make the world jump.
        dt = std::clamp(dt, 0.0, 0.1);
    }
    ++frameCount_;
    unscaledDelta_ = dt;
    unscaledTime_ = virtual_ ? frameCount_ * kFixedStep : unscaledTime_ + dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
}

double Time::realtimeSinceStartup() const {
    if (virtual_) return unscaledTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace fh
