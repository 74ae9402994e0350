// The ground's mesh and its generated texture, without a window: the mesh stands on the terrain's
// heights (or lies flat over the floor), lays paths and litter in some places and not everywhere,
// is the same every time and comes in chunks the view can skip; the texture tiles without a seam and
// has detail in every layer.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GroundTexture.h"
#include "platform/render/TerrainMesh.h"
#include "platform/visual/Terrain.h"

namespace fh {
namespace {

// A level's grid: 61 x 61 points 2 m apart around the origin, `height(column, row)` high.
template <class Height>
void layLevelGrid(Terrain& t, Height height) {
    t.origin = {-60.f, -60.f};
    t.cell = 2;
    t.columns = t.rows = 61;
    for (int r = 0; r < 61; ++r)
        for (int c = 0; c < 61; ++c)
            t.heights.push_back(height(c, r));
}

TEST(TerrainMesh, StandsOnTheHeightsAndLaysPathsAndLitterHereAndThere) {
    // Rising 0.025 m a metre along x.
    Terrain t;
    layLevelGrid(t, [](int c, int) { return 0.05f * static_cast<float>(c); });
    std::vector<TerrainVertex> v, again;
    std::vector<std::uint32_t> i, indicesAgain;
    buildTerrainMesh(t, v, i);
    ASSERT_EQ(v.size(), 61u * 61u);
    EXPECT_EQ(i.size(), 60u * 60u * 6u);
    EXPECT_EQ(v[61 * 3 + 7].position, glm::vec3(-46, 0.35f, -54));
    EXPECT_NEAR(v[61 * 30 + 30].normal.x, -0.025f / std::sqrt(1.000625f), 1e-4f);  // leaning down the slope
    int paths = 0, litter = 0;
    for (const TerrainVertex& p : v) {
        ASSERT_GE(p.cover.x, 0);
        ASSERT_LE(p.cover.x, 1);
        ASSERT_GE(p.cover.y, 0);
        ASSERT_LE(p.cover.y, 1);
        EXPECT_GT(p.cover.z, 0.8f);  // shade
        paths += p.cover.x > 0.5f;
        litter += p.cover.y > 0.5f;
    }
    const int n = static_cast<int>(v.size());
    EXPECT_GT(paths, n / 100);
    EXPECT_LT(paths, n / 4);
    EXPECT_GT(litter, n / 100);
    EXPECT_LT(litter, n / 2);
    buildTerrainMesh(t, again, indicesAgain);
    EXPECT_EQ(again.size(), v.size());
    EXPECT_EQ(std::memcmp(again.data(), v.data(), v.size() * sizeof(TerrainVertex)), 0);
    EXPECT_EQ(indicesAgain, i);

    // Without heights: a flat floor over the whole square, facing up.
    Terrain flat;
    flat.halfSize = 10;
    buildTerrainMesh(flat, v, i);
    ASSERT_EQ(v.size(), 11u * 11u);
    EXPECT_EQ(v.front().position, glm::vec3(-10, 0, -10));
    EXPECT_EQ(v.back().position, glm::vec3(10, 0, 10));
    EXPECT_EQ(v[40].normal, glm::vec3(0, 1, 0));
}

TEST(TerrainMesh, ChunksHoldEveryTriangleOnceAndOnlyThoseInViewAreDrawn) {
    Terrain t;
    layLevelGrid(t, [](int c, int r) { return c == 45 && r == 30 ? 9.f : 0.f; });  // one tall point
    std::vector<TerrainVertex> v;
    std::vector<std::uint32_t> i;
    std::vector<TerrainChunk> chunks;
    buildTerrainMesh(t, v, i, &chunks);
    ASSERT_EQ(chunks.size(), 36u);
    std::uint32_t next = 0;
    for (const TerrainChunk& c : chunks) {
        ASSERT_EQ(c.first, next);  // back to back, covering the list
        next += c.count;
        for (std::uint32_t k = c.first; k < c.first + c.count; ++k) {
            const glm::vec3 p = v[i[k]].position;
            ASSERT_TRUE(glm::all(glm::lessThanEqual(c.low, p)) && glm::all(glm::lessThanEqual(p, c.high)));
        }
    }
    EXPECT_EQ(next, i.size());
    EXPECT_EQ(chunks[3 * 6 + 4].high.y, 9.f);  // the box reaches the tall point

    // Standing in the middle looking along +x: the ground well behind is skipped.
    const glm::mat4 proj = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 300.f);
    auto drawn = [&](const glm::vec3& eye, const glm::vec3& ahead) {
        std::vector<TerrainChunk> runs;
        chunksInView(chunks, proj * glm::lookAt(eye, eye + ahead, glm::vec3(0, 1, 0)), runs);
        std::uint32_t count = 0;
        for (const TerrainChunk& r : runs)
            count += r.count;
        return std::pair(runs, count);
    };
    const auto [runs, count] = drawn({0, 1.7f, 0}, {1, 0, 0});
    EXPECT_GT(count, 0u);
    EXPECT_LT(count, i.size() * 2 / 3);
    for (const TerrainChunk& r : runs)
        for (std::uint32_t k = r.first; k < r.first + r.count; ++k)
            ASSERT_GT(v[i[k]].position.x, -21.f);                       // nothing from well behind
    EXPECT_EQ(drawn({0, 1.7f, 0}, {0, 1, 0.001f}).second, 0u);          // looking straight up
    EXPECT_EQ(drawn({0, 200.f, 0}, {0, -1, 0.001f}).second, i.size());  // from high above, all of it
}

TEST(GroundTexture, TilesWithoutASeamAndHasDetailInEveryLayer) {
    const int size = 64;
    const std::vector<std::uint8_t> a = groundDetailTexture(size), b = groundDetailTexture(size);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(size * size * 4));
    EXPECT_EQ(a, b);
    auto at = [&](int x, int y, int channel) {
        return static_cast<int>(a[(static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4 +
                                  static_cast<std::size_t>(channel)]);
    };
    for (int channel = 0; channel < 3; ++channel) {
        // Across the wrap, neighbours differ no more than neighbours anywhere else do.
        double inside = 0, seam = 0, mean = 0, spread = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 1; x < size; ++x)
                inside += std::abs(at(x, y, channel) - at(x - 1, y, channel));
            seam += std::abs(at(0, y, channel) - at(size - 1, y, channel));
            for (int x = 0; x < size; ++x)
                mean += at(x, y, channel);
        }
        inside /= size * (size - 1);
        seam /= size;
        mean /= size * size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                spread += std::abs(at(x, y, channel) - mean);
        spread /= size * size;
        EXPECT_LT(seam, inside * 1.6 + 2) << "channel " << channel;
        EXPECT_GT(spread, 15) << "channel " << channel << " is nearly even";
    }
}

}  // namespace
}  // namespace fh
