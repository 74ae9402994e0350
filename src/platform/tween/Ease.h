// Easing curves: how a tween's value moves from its start (0) to its end (1) as its time runs from 0
// to 1.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/TextValue.h"

namespace fh {

enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Spring,  // overshoots the end, then settles on it
    Shake,   // swings to both sides of the start, fading, and comes back to it
    Punch,   // kicks towards the end and springs back to the start
};

// The curve's value at `t` (clamped to 0..1): 0 at t = 0 and 1 at t = 1, except Shake and Punch,
// which end where they began (0). Back, elastic, bounce and spring leave 0..1 on the way.
float ease(Ease curve, float t);
// Shake and Punch: the value comes back to the start when the time is up.
bool returnsToStart(Ease curve);

template <>
struct EnumNames<Ease> {
    static constexpr std::array<std::string_view, 34> names{
        "Linear",           "EaseInQuad",     "EaseOutQuad",    "EaseInOutQuad", "EaseInCubic",
        "EaseOutCubic",     "EaseInOutCubic", "EaseInQuart",    "EaseOutQuart",  "EaseInOutQuart",
        "EaseInQuint",      "EaseOutQuint",   "EaseInOutQuint", "EaseInSine",    "EaseOutSine",
        "EaseInOutSine",    "EaseInExpo",     "EaseOutExpo",    "EaseInOutExpo", "EaseInCirc",
        "EaseOutCirc",      "EaseInOutCirc",  "EaseInBounce",   "EaseOutBounce", "EaseInOutBounce",
        "EaseInBack",       "EaseOutBack",    "EaseInOutBack",  "EaseInElastic", "EaseOutElastic",
        "EaseInOutElastic", "Spring",         "Shake",          "Punch"};
};

}  // namespace fh
