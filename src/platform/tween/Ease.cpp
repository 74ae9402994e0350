// Easing curves. Each family is written once as its ease-in; ease-out and ease-in-out follow from it
// by mirroring, so the three stay consistent.
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace fh {

namespace {

// Maps a tween's time to a curve value. ease() computes the four standalone curves itself and
// finds the family and variant of the others from their enum position, so Family must list its
// members in the order Ease does. easeIn() then gives the family's formula, which ease() mirrors
// as needed.
constexpr double kPi = std::numbers::pi;

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Bounce, Back, Elastic };

// Four parabolas that meet at height 1, at t = 1/d, 2/d and 2.5/d; between them the value dips to
// 0.75, 0.9375 and 0.984375.
double bounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The ease-in of a family, for s in 0..1: 0 at 0, 1 at 1.
double easeIn(Family f, double s) {
    switch (f) {
        case Family::Quad:
            return s * s;
        case Family::Cubic:
            return s * s * s;
        case Family::Quart:
            return s * s * s * s;
        case Family::Quint:
            return s * s * s * s * s;
        case Family::Sine:
            return 1 - std::cos(s * kPi / 2);
        case Family::Expo:
            // The power alone would give 2^-10, about 0.001, at s = 0 instead of 0.
            return s <= 0 ? 0 : std::pow(2.0, 10 * s - 10);
        case Family::Circ:
            return 1 - std::sqrt(1 - s * s);
        case Family::Bounce:
            return 1 - bounceOut(1 - s);
        case Family::Back: {
            constexpr double c1 = 1.70158;
            // The square term wins at first, so the value dips below 0: s = 0.5 gives about
            // -0.088.
            return (c1 + 1) * s * s * s - c1 * s * s;
        }
        case Family::Elastic:
            if (s <= 0) return 0;
            if (s >= 1) return 1;
            return -std::pow(2.0, 10 * s - 10) * std::sin((10 * s - 10.75) * (2 * kPi / 3));
    }
    return s;
}

}  // namespace

float ease(Ease curve, float time) {
    const double t = time > 0 ? (time < 1 ? time : 1.0) : 0.0;  // NaN reads as the start
    switch (curve) {
        case Ease::Linear:
            return static_cast<float>(t);
        case Ease::Spring:
            // cos(2.5 pi) is 0, so the curve lands on 1 at t = 1 although the exponential has not
            // died out.
            return static_cast<float>(1 - std::cos(2.5 * kPi * t) * std::exp(-5 * t));
        case Ease::Shake:
            return static_cast<float>(std::sin(8 * kPi * t) * (1 - t));
        case Ease::Punch:
            return static_cast<float>(std::sin(3 * kPi * t) * (1 - t));
        default:
            break;
    }
    // The families come in threes, in, out, in-out, after Linear.
    const int index = static_cast<int>(curve) - static_cast<int>(Ease::EaseInQuad);
    // EaseOutCubic has index 4: 4 / 3 = 1 is Cubic, 4 % 3 = 1 is out.
    const auto family = static_cast<Family>(index / 3);
    double v;
    switch (index % 3) {
        case 0:
            v = easeIn(family, t);
            break;
        case 1:
            v = 1 - easeIn(family, 1 - t);
            break;
        default:
            // Both halves meet at 0.5; for Quad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
            v = t < 0.5 ? easeIn(family, 2 * t) / 2 : 1 - easeIn(family, 2 - 2 * t) / 2;
            break;
    }
    return static_cast<float>(v);
}

bool returnsToStart(Ease curve) {
    return curve == Ease::Shake || curve == Ease::Punch;
}

}  // namespace fh
