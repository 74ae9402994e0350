// The ground cover's cells: a circle's clumps are all found, and only clumps of the cells it touches.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/visual/GroundCover.h"

namespace fh {
namespace {

TEST(GroundCover, NearFindsEveryClumpInTheCircleAndDropsThoseOffTheSquare) {
    // A clump every metre over a 40 m square, and two beyond its edge.
    std::vector<CoverClump> clumps;
    for (int z = -20; z < 20; ++z)
        for (int x = -20; x < 20; ++x) {
            CoverClump c;
            c.position = {float(x) + 0.5f, 0.f, float(z) + 0.5f};
            clumps.push_back(c);
        }
    CoverClump off;
    off.position = {25.f, 0.f, 0.f};
    clumps.push_back(off);
    off.position = {0.f, 0.f, -20.5f};
    clumps.push_back(off);
    GroundCover cover;
    cover.lay(clumps, 40.f, 8.f);
    EXPECT_EQ(cover.size(), 1600u);

    struct Case {
        float x, z, radius;
    } cases[] = {
        {0.f, 0.f, 6.f}, {-19.f, 19.f, 5.f}, {30.f, 0.f, 12.f}, {3.3f, -7.9f, 0.5f}, {0.f, 0.f, 100.f}};
    for (const Case& c : cases) {
        int inCircle = 0, visited = 0, visitedInCircle = 0;
        for (const CoverClump& k : clumps) {
            const bool onSquare = std::abs(k.position.x) < 20.f && std::abs(k.position.z) < 20.f;
            if (onSquare && std::hypot(k.position.x - c.x, k.position.z - c.z) <= c.radius) ++inCircle;
        }
        cover.near(c.x, c.z, c.radius, [&](const CoverClump& k) {
            ++visited;
            if (std::hypot(k.position.x - c.x, k.position.z - c.z) <= c.radius) ++visitedInCircle;
        });
        EXPECT_EQ(visitedInCircle, inCircle) << c.x << " " << c.z << " " << c.radius;
        // Only the cells the circle's square touches: a few times the circle, never the whole cover
        // for a small one.
        if (c.radius < 10.f) {
            EXPECT_LT(visited, 1600) << c.x << " " << c.z;
        }
    }

    GroundCover empty;
    int seen = 0;
    empty.near(0.f, 0.f, 10.f, [&](const CoverClump&) { ++seen; });
    EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace fh
