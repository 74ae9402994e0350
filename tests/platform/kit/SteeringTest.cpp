// Steering geometry: turning by a rate, fleeing away, pack sides spread and rounded to, and the pick
// of cover on the way.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "platform/kit/Steering.h"

namespace fh {
namespace {

using namespace steer;

TEST(Steering, TurnsTheShortWayByAtMostItsStep) {
    struct Case {
        float yaw, want, step, expected;
    };
    for (const Case& c : {Case{0, 90, 30, 30}, Case{0, 90, 120, 90}, Case{350, 10, 5, 355},
                          Case{10, 350, 5, 5}, Case{0, 180, 10, 10}, Case{90, 90, 1, 90}}) {
        const float got = turnToward(c.yaw, c.want, c.step);
        EXPECT_NEAR(std::remainder(got - c.expected, 360.f), 0, 1e-3) << c.yaw << " -> " << c.want;
    }
    EXPECT_FLOAT_EQ(turnBetween(0, 180), 180);  // a half turn is always the same way round
    EXPECT_FLOAT_EQ(turnBetween(180, 0), 180);
}

TEST(Steering, PaceDropsToNothingFacingAcrossItsWay) {
    EXPECT_FLOAT_EQ(paceWhileTurning(0), 1);
    EXPECT_NEAR(paceWhileTurning(60), 0.5f, 1e-5);
    EXPECT_NEAR(paceWhileTurning(90), 0, 1e-5);
    EXPECT_FLOAT_EQ(paceWhileTurning(150), 0);
}

TEST(Steering, FleesStraightAwayToItsDistance) {
    const glm::vec3 threat{2, 0, 2};
    const glm::vec3 p = fleePoint({5, 0, 6}, threat, 40);  // 3-4-5 away from the threat
    EXPECT_NEAR(p.x, 2 + 24, 1e-3);
    EXPECT_NEAR(p.z, 2 + 32, 1e-3);
    // On top of the threat it still has somewhere to go.
    const glm::vec3 q = fleePoint(threat, threat, 10);
    EXPECT_NEAR(glm::length(q - threat), 10, 1e-3);
}

TEST(Steering, PackSidesSpreadEvenlyAndNeverShareASide) {
    // Over a span the outermost members take its ends; a whole circle shares it out.
    EXPECT_FLOAT_EQ(packSide(30, 240, 0, 3), -90);
    EXPECT_FLOAT_EQ(packSide(30, 240, 1, 3), 30);
    EXPECT_FLOAT_EQ(packSide(30, 240, 2, 3), 150);
    EXPECT_FLOAT_EQ(packSide(30, 240, 0, 1), 30);
    std::set<int> sides;
    for (int i = 0; i < 4; ++i)
        sides.insert(static_cast<int>(std::lround(packSide(0, 360, i, 4))) % 360);
    EXPECT_EQ(sides, (std::set<int>{0, 90, 180, 270}));
}

// A walker that always steps a metre towards flankGoal comes to its side of the target and never
// cuts inside the ring on the way.
TEST(Steering, AFlankerRoundsTheTargetToItsSide) {
    const glm::vec3 target{0, 0, 0};
    struct Case {
        glm::vec3 start;
        float side;
    };
    for (const Case& c :
         {Case{{0, 0, 30}, 120}, Case{{0, 0, 30}, -120}, Case{{20, 0, 0}, 0}, Case{{0, 0, 9.5f}, 180}}) {
        glm::vec3 here = c.start;
        const float ring = 9;
        int steps = 0;
        float nearest = 1e9f;
        bool headingIn = false;
        while (!onItsSide(here, target, c.side, ring) && steps < 500) {
            const glm::vec3 goal = flankGoal(here, target, c.side, ring, headingIn);
            const glm::vec3 d = goal - here;
            here += d / std::max(1.f, glm::length(d));
            nearest = std::min(nearest, glm::length(here - target));
            ++steps;
        }
        EXPECT_TRUE(onItsSide(here, target, c.side, ring)) << "side " << c.side;
        EXPECT_LE(std::abs(turnBetween(bearing(target, here), c.side)), kSideTolerance);
        EXPECT_GT(nearest, ring * 0.85f) << "side " << c.side << ": cut inside the ring";
    }
}

// A flanker that meets a round rock just as it comes onto its side slides round the rock and on to the
// ring. Each step walks towards the goal and is pushed out of the rock along the ground, as the
// navigation agent is; the rock sits where sliding round it takes the flanker back off its side (a
// wolf on the snowy slope once stood at such a rock for the rest of its level, switching goals each
// step), and the starts come at it straight, from the left and from the right.
TEST(Steering, AFlankerSlidesRoundARockOnTheEdgeOfItsSide) {
    const glm::vec3 target{0, 0, 0}, rock{-13.27f, 0, -25.99f};
    const float side = -134.5f, ring = 9, rockRadius = 0.74f, bodyRadius = 0.6f, stepLen = 0.125f;
    for (const glm::vec3 start :
         {glm::vec3{-14.24f, 0, -29.06f}, glm::vec3{-13.0f, 0, -27.3f}, glm::vec3{-12.2f, 0, -27.6f}}) {
        glm::vec3 here = start;
        bool headingIn = false;
        int steps = 0;
        while (!onItsSide(here, target, side, ring) && steps < 2000) {
            const glm::vec3 goal = flankGoal(here, target, side, ring, headingIn);
            const glm::vec3 d = goal - here;
            here += d * std::min(1.f, stepLen / std::max(1e-4f, glm::length(d)));
            const glm::vec3 away = here - rock;
            const float gap = glm::length(away);
            if (gap < rockRadius + bodyRadius) here = rock + away * ((rockRadius + bodyRadius) / gap);
            ++steps;
        }
        EXPECT_TRUE(onItsSide(here, target, side, ring))
            << "from " << start.x << " " << start.z << ": stuck at " << here.x << " " << here.z;
    }
}

TEST(Steering, CoverIsTheMostHiddenPointAheadAndTheStraightestOfEquals) {
    const glm::vec3 here{0, 0, 0}, target{0, 0, 40};
    // No cover anywhere: straight on.
    glm::vec3 p = nextCover(here, target, 8, 6, [](const glm::vec3&) { return 0; });
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 8, 1e-4);
    // Trees well off the way to -x: it goes there.
    p = nextCover(here, target, 8, 6, [](const glm::vec3& q) { return q.x < -5 ? 3 : q.x < -2 ? 1 : 0; });
    EXPECT_NEAR(p.x, -6, 1e-4);
    // Equal cover on both sides: the nearer of the straight way.
    p = nextCover(here, target, 8, 6, [](const glm::vec3& q) { return std::abs(q.x) > 2 ? 2 : 0; });
    EXPECT_NEAR(std::abs(p.x), 3, 1e-4);
    // Never past the target.
    p = nextCover(here, {0, 0, 3}, 8, 6, [](const glm::vec3&) { return 0; });
    EXPECT_NEAR(p.z, 3, 1e-4);
}

}  // namespace
}  // namespace fh
