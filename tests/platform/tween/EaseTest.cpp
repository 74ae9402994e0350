// The easing curves: where they start and end, known values on the way, and which ones never turn back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

namespace fh {
namespace {

// Checks the easing function at both ends, at points between them and for times outside 0 to 1.
// The list of curves is built from the enum's name table, taking each index as a curve, so a curve
// added to that table joins the looping tests without being listed here. nameOf goes the other way
// for the messages. Some checks pick their curves by parts of those names, so renaming a curve can
// change which checks it gets.
std::vector<Ease> allCurves() {
    std::vector<Ease> out;
    for (std::size_t i = 0; i < EnumNames<Ease>::names.size(); ++i)
        out.push_back(static_cast<Ease>(i));
    return out;
}

std::string nameOf(Ease e) {
    return std::string(EnumNames<Ease>::names[static_cast<std::size_t>(e)]);
}

TEST(Ease, EveryCurveStartsAtTheStartAndEndsAtTheEndOrBackAtTheStart) {
    // 1 + 10 x 3 + 3 = 34. A new curve fails here until the count is raised.
    ASSERT_EQ(allCurves().size(), 34u) << "linear, ten families in three forms, spring, shake, punch";
    for (Ease e : allCurves()) {
        const float end = returnsToStart(e) ? 0.f : 1.f;
        EXPECT_NEAR(ease(e, 0.f), 0.f, 1e-6f) << nameOf(e);
        EXPECT_NEAR(ease(e, 1.f), end, 1e-6f) << nameOf(e);
        // Times outside 0..1 (a late frame, a bad value) read as the nearest end.
        EXPECT_EQ(ease(e, -0.5f), ease(e, 0.f)) << nameOf(e);
        EXPECT_EQ(ease(e, 7.f), ease(e, 1.f)) << nameOf(e);
        // NaN compares false with everything, so a clamp built from plain comparisons can let it
        // through; the result would then be NaN, which does not even equal itself.
        EXPECT_EQ(ease(e, std::nanf("")), ease(e, 0.f)) << nameOf(e);
    }
    // The loop above takes its expected end from returnsToStart, so a wrong answer there could
    // hide a wrong curve. These lines pin the answer itself.
    EXPECT_TRUE(returnsToStart(Ease::Shake));
    EXPECT_TRUE(returnsToStart(Ease::Punch));
    EXPECT_FALSE(returnsToStart(Ease::Spring));
}

TEST(Ease, KnownValuesOnTheWay) {
    struct Case {
        Ease e;
        float t, value;
    };
    // In and out forms mirror each other, in(t) = 1 - out(1 - t), so the bounce, back and elastic
    // pairs at 0.5 each add up to 1. An in-out form runs the in curve at double speed and half
    // height: the quad at 0.25 gives 0.5 x 0.5 x 0.5 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseOutQuad, 0.5f, 0.75f},
        {Ease::EaseInOutQuad, 0.25f, 0.125f},
        {Ease::EaseInCubic, 0.5f, 0.125f},
        {Ease::EaseOutCubic, 0.5f, 0.875f},
        {Ease::EaseInOutCubic, 0.25f, 0.0625f},
        {Ease::EaseInQuart, 0.5f, 0.0625f},
        {Ease::EaseOutQuart, 0.5f, 0.9375f},
        {Ease::EaseInQuint, 0.5f, 0.03125f},
        {Ease::EaseInOutQuint, 0.75f, 0.984375f},
        {Ease::EaseInSine, 0.5f, 0.2928932f},
        {Ease::EaseOutSine, 0.5f, 0.7071068f},
        {Ease::EaseInExpo, 0.5f, 0.03125f},
        {Ease::EaseOutExpo, 0.5f, 0.96875f},
        {Ease::EaseInCirc, 0.5f, 0.1339746f},
        {Ease::EaseOutCirc, 0.5f, 0.8660254f},
        {Ease::EaseOutBounce, 0.5f, 0.765625f},
        {Ease::EaseInBounce, 0.5f, 0.234375f},
        {Ease::EaseInBack, 0.5f, -0.0876975f},
        {Ease::EaseOutBack, 0.5f, 1.0876975f},
        {Ease::EaseOutElastic, 0.5f, 1.015625f},
        {Ease::EaseInElastic, 0.5f, -0.015625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.e, c.t), c.value, 1e-5f) << nameOf(c.e) << " at " << c.t;
    // Every in-out curve is half way at half time.
    for (Ease e : allCurves()) {
        const std::string n = nameOf(e);
        if (n.find("InOut") != std::string::npos) {
            EXPECT_NEAR(ease(e, 0.5f), 0.5f, 1e-6f) << n;
        }
    }
}

TEST(Ease, SmoothCurvesNeverTurnBackAndTheLivelyOnesLeaveTheRange) {
    const std::vector<std::string> smooth{"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ"};
    for (Ease e : allCurves()) {
        const std::string n = nameOf(e);
        // Linear belongs to no family, so the name search below would miss it.
        bool isSmooth = e == Ease::Linear;
        for (const std::string& f : smooth)
            isSmooth = isSmooth || n.find(f) != std::string::npos;
        float lo = 0, hi = 0, last = 0;
        bool turnedBack = false;
        for (int i = 0; i <= 1000; ++i) {
            const float v = ease(e, i / 1000.f);
            // The first sample has nothing before it to compare with, and a drop of up to 1e-6
            // counts as rounding, not as turning back.
            if (i > 0 && v < last - 1e-6f) turnedBack = true;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            last = v;
        }
        if (isSmooth) {
            EXPECT_FALSE(turnedBack) << n;
            EXPECT_GE(lo, 0.f) << n;
            EXPECT_LE(hi, 1.f) << n;
        }
        if (n == "EaseOutBack" || n == "EaseOutElastic" || n == "Spring") {
            EXPECT_GT(hi, 1.01f) << n;
        }
        if (n == "EaseInBack" || n == "EaseInElastic") {
            EXPECT_LT(lo, -0.01f) << n;
        }
        if (n.find("Bounce") != std::string::npos) {
            EXPECT_TRUE(turnedBack) << n;
        }
        // A shake goes both ways; a punch kicks towards the end first. Both are felt, not a twitch.
        if (e == Ease::Shake) {
            EXPECT_TRUE(lo < -0.5f && hi > 0.5f) << lo << " " << hi;
        }
        if (e == Ease::Punch) {
            EXPECT_GT(hi, 0.5f);
        }
    }
    // The highest value alone does not tell which way the punch went first; an early sample does.
    EXPECT_GT(ease(Ease::Punch, 0.1f), 0.f);
}

}  // namespace
}  // namespace fh
