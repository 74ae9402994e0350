// Sound without a device: each kind of sound synthesised in code, and the positional gain and pan.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/ClipSynth.h"

namespace fh {
namespace {

TEST(ClipSynth, EveryClipIsAudibleBoundedAndTheSameEachTime) {
    for (int r = 0; r <= static_cast<int>(ClipSynth::Recipe::Blip); ++r) {
        auto recipe = static_cast<ClipSynth::Recipe>(r);
        std::vector<float> a = ClipSynth::make(recipe, 22050);
        ASSERT_GT(a.size(), 500u) << r;
        float peak = 0;
        for (float v : a)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f) << r;
        EXPECT_LE(peak, 1.f) << r;
        EXPECT_EQ(a, ClipSynth::make(recipe, 22050)) << r;
    }
}

TEST(AudioPlayer, PositionalGainFadesBetweenMinAndMaxAndPansByDirection) {
    const glm::vec3 listener(0.f), right(1, 0, 0);
    SoundPlay p;
    p.positional = true;
    p.minDistance = 2;
    p.maxDistance = 12;
    struct Case {
        glm::vec3 at;
        float gain, pan;
    } cases[] = {
        {{0, 0, 1}, 1, 0},     // inside the minimum distance, straight ahead
        {{0, 0, 2}, 1, 0},     // at it
        {{0, 0, 7}, 0.5f, 0},  // half way
        {{0, 0, 12}, 0, 0},    // at the maximum
        {{0, 0, 40}, 0, 0},    // beyond
        {{4, 0, 0}, 0.8f, 1},  // to the right
        {{-4, 0, 0}, 0.8f, -1},
    };
    for (const auto& c : cases) {
        p.position = c.at;
        auto s = AudioPlayer::spatial(p, listener, right);
        EXPECT_NEAR(s.gain, c.gain, 1e-5) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(s.pan, c.pan, 1e-5) << c.at.x << "," << c.at.z;
    }
    // Half placed in the world: half the fade and half the pan.
    p.spatialBlend = 0.5f;
    p.position = {20, 0, 0};
    auto half = AudioPlayer::spatial(p, listener, right);
    EXPECT_NEAR(half.gain, 0.5f, 1e-5);
    EXPECT_NEAR(half.pan, 0.5f, 1e-5);
    // A plain one-shot is heard at its volume, centred, wherever it was asked for.
    SoundPlay flat;
    flat.volume = 0.9f;
    flat.position = {100, 0, 0};
    auto f = AudioPlayer::spatial(flat, listener, right);
    EXPECT_FLOAT_EQ(f.gain, 0.9f);
    EXPECT_FLOAT_EQ(f.pan, 0.f);
}

}  // namespace
}  // namespace fh
