// Tweens driven by the engine's frame: delays, once and back and forth, the game clock, and their end
// with their owner.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/tween/Tweener.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Runs tweens through the frames of a test app and watches what their setters write. A tween
// writes its start value as soon as play is called, unless a delay holds it back, and after that
// moves once per frame on game time. The returned handle controls its life, so the tests keep it
// in a variable for as long as the tween should run. kUnset lies outside the range of the
// single-number tweens here, so finding it still in place means that nothing was written.
constexpr float kUnset = -1;

TEST(Tweener, ADelayedTweenWaitsUnwrittenThenPlaysOnceToItsExactEnd) {
    auto app = test::makeApp();
    float v = kUnset;
    // One second long after half a second of delay: it runs from 0.5 s to 1.5 s, so at 1.0 s it is
    // at 10 x 0.5 = 5.
    TweenHandle h =
        Tweener::of(*app).play(0.f, 10.f, {1.0, 0.5, Ease::Linear, TweenLoop::Once}, [&](float x) { v = x; });
    test::runSeconds(*app, 0.25);
    EXPECT_EQ(v, kUnset) << "nothing is written during the delay";
    test::runSeconds(*app, 0.75);  // 1.0 s: half way
    EXPECT_NEAR(v, 5.f, 1e-3f);
    EXPECT_TRUE(h.playing());
    test::runSeconds(*app, 0.5);
    // Compared exactly: the last write must be the end value itself, not the nearest frame's
    // result.
    EXPECT_EQ(v, 10.f);
    EXPECT_FALSE(h.playing());
    EXPECT_EQ(Tweener::of(*app).playing(), 0u);
    v = kUnset;
    test::runSeconds(*app, 1);
    EXPECT_EQ(v, kUnset) << "a finished tween writes no more";
}

TEST(Tweener, AStartedTweenShowsItsStartAtOnceAndMovesFromTheNextFrame) {
    auto app = test::makeApp();
    // The clock is moved off zero first, so a tween that measured from the app's start instead of
    // its own would show up.
    test::runSeconds(*app, 1);
    glm::vec3 v(kUnset);
    TweenHandle h = Tweener::of(*app).play(glm::vec3(0.f), glm::vec3(60.f, 0.f, -60.f), {1.0},
                                           [&](const glm::vec3& x) { v = x; });
    EXPECT_EQ(v, glm::vec3(0.f));
    app->frame();
    // 60 units in one second is 1 unit in a frame of 1/60 s. This also holds the defaults to no
    // delay and a linear curve.
    EXPECT_NEAR(v.x, 1.f, 1e-3f);
    EXPECT_NEAR(v.z, -1.f, 1e-3f);
}

TEST(Tweener, PingPongGoesThereAndBackWithoutEnd) {
    auto app = test::makeApp();
    float v = kUnset;
    TweenHandle h = Tweener::of(*app).play(0.f, 10.f, {1.0, 0.0, Ease::Linear, TweenLoop::PingPong},
                                           [&](float x) { v = x; });
    // There and back takes 2 s, so 2.25 s is 0.25 s into the second round: 2.5.
    const std::pair<double, float> path[] = {{0.5, 5}, {1.0, 10}, {1.5, 5}, {2.0, 0}, {2.25, 2.5}, {3.0, 10}};
    double now = 0;
    for (auto [at, value] : path) {
        test::runSeconds(*app, at - now);
        now = at;
        EXPECT_NEAR(v, value, 1e-3f) << "at " << at << " s";
    }
    // 101.25 s is 50 whole rounds and 1.25 s more, a quarter second past the turn: 10 - 2.5 = 7.5.
    test::runSeconds(*app, 101.25 - now);
    EXPECT_NEAR(v, 7.5f, 1e-3f) << "still going after a hundred seconds, on its way back";
    EXPECT_TRUE(h.playing());
}

TEST(Tweener, TweensRunOnGameTimeSoAStoppedClockHoldsThem) {
    auto app = test::makeApp();
    float v = kUnset;
    TweenHandle h = Tweener::of(*app).play(0.f, 10.f, {2.0}, [&](float x) { v = x; });
    test::runSeconds(*app, 0.5);
    app->time().setTimeScale(0);
    test::runSeconds(*app, 5);
    // Half a second of a two second tween is 10 x 0.25 = 2.5, and the five seconds at scale zero
    // add nothing.
    EXPECT_NEAR(v, 2.5f, 1e-3f);
    app->time().setTimeScale(0.5);
    test::runSeconds(*app, 1);  // half a second of game time
    EXPECT_NEAR(v, 5.f, 1e-3f);

    // A delay waits on game time too.
    app->time().setTimeScale(0);
    float w = kUnset;
    TweenHandle d = Tweener::of(*app).play(0.f, 1.f, {1.0, 0.5}, [&](float x) { w = x; });
    test::runSeconds(*app, 3);
    EXPECT_EQ(w, kUnset);
}

TEST(Tweener, NoDurationOrANegativeOneEndsAtOnceOnItsEndValue) {
    struct Case {
        double duration, delay;
    };
    // A negative delay counts as none. NaN is not less than or equal to zero, so a plain test for
    // that would miss it.
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{0, -3}, Case{std::nan(""), 0}}) {
        auto app = test::makeApp();
        float v = kUnset;
        TweenHandle h = Tweener::of(*app).play(0.f, 10.f, {c.duration, c.delay}, [&](float x) { v = x; });
        // No frame has run yet, so the end value must be written inside play.
        EXPECT_EQ(v, 10.f) << c.duration << " " << c.delay;
        EXPECT_FALSE(h.playing());
    }
}

// A component that keeps its tween as the motion components do, writing into itself.
struct Spinner : Component {
    float angle = 0;
    // Points at a counter in the test, which outlives the component. It must be set before spin,
    // because play calls the setter at once.
    int* writes = nullptr;
    // This component has no destructor and play is not told about it, so the handle being
    // destroyed with it is what has to end the tween.
    TweenHandle tween;
    void spin() {
        tween =
            Tweener::of(app()).play(0.f, 90.f, {1.0, 0, Ease::Linear, TweenLoop::PingPong}, [this](float a) {
                angle = a;
                ++*writes;
            });
    }
};

TEST(Tweener, ATweenEndsWithItsOwnerAndNeverWritesIntoFreedMemory) {
    auto app = test::makeApp();
    int writes = 0;
    GameObject& o = app->createObject("spinner");
    auto& s = o.addComponent<Spinner>();
    s.writes = &writes;
    s.spin();
    test::runSeconds(*app, 0.5);
    EXPECT_NEAR(s.angle, 45.f, 1e-3f);
    app->destroy(o);  // freed at the end of this frame
    app->frame();
    // The spinner is gone by now, so from here only the test's own counter may be read.
    const int before = writes;
    test::runSeconds(*app, 2);  // AddressSanitizer reports a write into the freed spinner
    EXPECT_EQ(writes, before);
    EXPECT_EQ(Tweener::of(*app).playing(), 0u);
}

TEST(Tweener, ANewTweenOnTheSameHandleReplacesTheOldAndStopEndsIt) {
    auto app = test::makeApp();
    int writes = 0;
    auto& s = app->createObject("spinner").addComponent<Spinner>();
    s.writes = &writes;
    s.spin();
    test::runSeconds(*app, 0.5);
    s.spin();  // starts again from 0; the first tween must not fight it
    EXPECT_EQ(s.angle, 0.f);
    test::runSeconds(*app, 0.25);
    EXPECT_NEAR(s.angle, 22.5f, 1e-3f);
    // A back and forth tween does not end by itself, so if the old one had been left running the
    // count would be 2.
    EXPECT_EQ(Tweener::of(*app).playing(), 1u);
    s.tween.stop();
    const float held = s.angle;
    test::runSeconds(*app, 1);
    EXPECT_EQ(s.angle, held);
    EXPECT_EQ(Tweener::of(*app).playing(), 0u);
}

TEST(Tweener, ASetterMayStartAndStopTweensWhileTheyAdvance) {
    auto app = test::makeApp();
    Tweener& tweener = Tweener::of(*app);
    std::vector<TweenHandle> started;
    float second = kUnset;
    TweenHandle first = tweener.play(0.f, 1.f, {1.0}, [&](float x) {
        // Enough new tweens to make the list grow while it is walked.
        if (x > 0 && started.empty())
            for (int i = 0; i < 64; ++i)
                started.push_back(tweener.play(0.f, 1.f, {1.0}, [&](float y) { second = y; }));
        // The setter first runs inside play with x = 0, before first has been given its value.
        // Both tests on x keep that call away from it.
        if (x > 0.5f) first.stop();
    });
    app->frame();
    // They show the 0 they wrote when started; advancing in the same frame would have made it
    // 1/60.
    EXPECT_EQ(second, 0.f) << "tweens started in a setter wait for the next frame";
    test::runSeconds(*app, 0.6);
    EXPECT_FALSE(first.playing());
    EXPECT_EQ(tweener.playing(), 64u);
}

}  // namespace
}  // namespace fh
