// What the recording sound player keeps: a count per clip of every play, and the latest plays in
// order, the oldest giving way once the list is full.
#include <gtest/gtest.h>

#include <string>

#include "platform/sound/SoundPlayer.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(SoundPlayer, TheLatestPlaysAreKeptOldestFirstPastTheLimitAndEveryPlayIsCounted) {
    auto app = test::makeApp();
    SoundPlayer& sounds = SoundPlayer::of(*app);
    EXPECT_TRUE(sounds.recent().empty());
    const std::size_t limit = SoundPlayer::kRecent;
    // Past the limit by a few, with clip names that grow past a short string's own storage.
    const std::size_t total = limit + 7;
    for (std::size_t i = 0; i < total; ++i) {
        SoundPlay p;
        p.clip = i % 2 ? "step" : "a_much_longer_clip_name_" + std::to_string(i);
        p.position = {static_cast<float>(i), 0, 0};
        sounds.playAtPoint(*app, p);
    }
    const RecentPlays& recent = sounds.recent();
    ASSERT_EQ(recent.size(), limit);
    for (std::size_t k = 0; k < limit; ++k) {
        const std::size_t played = total - limit + k;
        EXPECT_EQ(recent[k].position.x, static_cast<float>(played)) << k;
        EXPECT_EQ(recent[k].clip, played % 2 ? "step" : "a_much_longer_clip_name_" + std::to_string(played))
            << k;
    }
    EXPECT_EQ(recent.back().position.x, static_cast<float>(total - 1));
    EXPECT_EQ(sounds.count("step"), static_cast<int>(total / 2));

    // Below the limit, from empty, the same order.
    SoundPlayer fresh;
    fresh.playOneShot(*app, "first");
    fresh.playOneShot(*app, "second");
    ASSERT_EQ(fresh.recent().size(), 2u);
    EXPECT_EQ(fresh.recent()[0].clip, "first");
    EXPECT_EQ(fresh.recent().back().clip, "second");
}

TEST(SoundPlayer, RecordsEveryPlay) {
    auto app = test::makeApp();
    auto& s = SoundPlayer::of(*app);
    s.playOneShot(*app, "shot");
    SoundPlay at;
    at.clip = "headshot";
    s.playAtPoint(*app, at);
    s.playAtPoint(*app, at);
    EXPECT_EQ(s.count("shot"), 1);
    EXPECT_EQ(s.count("headshot"), 2);
    EXPECT_TRUE(s.recent().back().positional);
}

}  // namespace
}  // namespace fh
