// One tween's clock and value.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace fh {

namespace {
// Frame steps summed in floating point, and times set as floats, land a hair off a whole duration: a
// microsecond either way counts as on time.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Tween::Tween(const glm::vec3& from, const glm::vec3& to, const TweenSettings& settings, Setter set)
    : from_(from), to_(to), settings_(settings), set_(std::move(set)) {
    // A negative or non-finite time means no wait and no travel.
    if (!(settings_.duration > 0) || !std::isfinite(settings_.duration)) settings_.duration = 0;
    if (!(settings_.delay > 0) || !std::isfinite(settings_.delay)) settings_.delay = 0;
}

glm::vec3 Tween::valueAt(double elapsed) const {
    const double d = settings_.duration;
    const double played = elapsed - settings_.delay;
    double u;  // 0 at the start, 1 at the end of a way
    if (played + kTimeEpsilon < 0)
        u = 0;
    else if (d <= 0)
        u = 1;
    else if (settings_.loop == TweenLoop::Once)
        u = played + kTimeEpsilon >= d ? 1 : std::max(0.0, played) / d;
    else {
        const double phase = std::fmod(std::max(0.0, played), 2 * d);
        u = phase <= d ? phase / d : 2 - phase / d;
    }
    const float e = ease(settings_.ease, static_cast<float>(u));
    // Written this way, e = 0 gives the start and e = 1 the end exactly.
    return from_ * (1 - e) + to_ * e;
}

bool Tween::advance(double dt) {
    if (stopped_) return false;
    if (dt > 0) elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon < settings_.delay) return true;
    const bool over =
        settings_.loop == TweenLoop::Once && elapsed_ - settings_.delay + kTimeEpsilon >= settings_.duration;
    if (set_) set_(valueAt(elapsed_));
    if (over) stopped_ = true;
    return !over;
}

}  // namespace fh
