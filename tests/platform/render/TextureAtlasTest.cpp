// Where the UI's atlas puts its pictures: side by side on shelves of one height, a texel apart, a
// new shelf for a height that no shelf suits, and nothing for a picture there is no room for.
#include <gtest/gtest.h>

#include "platform/render/TextureAtlas.h"

namespace fh {
namespace {

struct Placed {
    glm::ivec2 min;
    glm::ivec2 reserved;
};

TEST(TextureAtlas, PicturesShareShelvesOfTheirHeightAndWhatDoesNotFitIsRefused) {
    const std::vector<glm::ivec2> sizes = {
        {30, 20},   // the first shelf, 20 high; 32 wide reserved
        {40, 20},   // beside it, a texel after the reserved width
        {10, 18},   // a little lower: still suits that shelf
        {50, 40},   // twice as high: a shelf of its own below
        {60, 9},    // far lower: would waste the shelves above, so another
        {100, 20},  // no room left on the first shelf, the 40-high one too tall for it: a new shelf
        {129, 1},   // wider than the atlas
        {20, 60},   // taller than the room below the shelves
    };
    const std::vector<Placed> expected = {
        {{0, 0}, {32, 20}}, {{33, 0}, {40, 20}},  {{74, 0}, {16, 20}}, {{0, 21}, {56, 40}},
        {{0, 62}, {64, 9}}, {{0, 72}, {104, 20}}, {{-1, -1}, {0, 0}},  {{-1, -1}, {0, 0}},
    };
    const auto placed = TextureAtlas::packForTest(128, sizes);
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].min, expected[i].min) << "picture " << i;
        EXPECT_EQ(placed[i].size, sizes[i]) << "picture " << i;
        if (expected[i].reserved.x > 0) {
            EXPECT_EQ(placed[i].reserved, expected[i].reserved) << "picture " << i;
        }
    }
}

}  // namespace
}  // namespace fh
