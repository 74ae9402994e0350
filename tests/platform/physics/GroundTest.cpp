// The ground's relief: heights read between the grid's points, rays that meet hillsides (and pass
// where the grid ends), and the physics world's rays, sight lines and bodies that follow it.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/physics/HeightField.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// A grid one metre a cell over x from -10 to 10 and z from 0 to 30, heights from `height(z)`.
HeightField grid(float (*height)(float z)) {
    std::vector<float> h;
    for (int row = 0; row <= 30; ++row)
        for (int column = 0; column <= 20; ++column)
            h.push_back(height(static_cast<float>(row)));
    HeightField f;
    f.set({-10.f, 0.f}, 1, 21, 31, h);
    return f;
}

// A ridge 3 m high across the way from z = 10 to 14, its faces a metre wide.
HeightField ridge() {
    return grid([](float z) { return z >= 10 && z <= 14 ? 3.f : 0.f; });
}

// A steady slope rising 0.2 m a metre along z.
HeightField slope() {
    return grid([](float z) { return 0.2f * z; });
}

TEST(HeightField, ReadsBetweenItsPointsAndIsFlatBeyondThem) {
    const HeightField s = slope();
    EXPECT_FLOAT_EQ(s.heightAt(0, 5), 1);
    EXPECT_FLOAT_EQ(s.heightAt(3.3f, 5.5f), 1.1f);
    EXPECT_FLOAT_EQ(s.heightAt(0, 30), 6);
    EXPECT_EQ(s.heightAt(0, 31), 0);  // beyond the grid
    EXPECT_EQ(s.heightAt(-11, 5), 0);
    EXPECT_TRUE(s.covers(10, 30));
    EXPECT_FALSE(s.covers(10.1f, 30));
    const glm::vec3 n = s.normalAt(0, 5);
    EXPECT_NEAR(n.y, 1 / std::sqrt(1.04f), 1e-4f);
    EXPECT_LT(n.z, 0);  // leaning back down the slope
    EXPECT_EQ(s.raised({1, 0.5f, 10}), glm::vec3(1, 2.5f, 10));
    EXPECT_FLOAT_EQ(s.highest(), 6);

    // A grid that does not add up leaves the field flat.
    HeightField bad = slope();
    bad.set({0.f, 0.f}, 1, 3, 3, {1, 2, 3});
    EXPECT_TRUE(bad.flat());
    EXPECT_EQ(bad.heightAt(1, 1), 0);
    EXPECT_EQ(bad.normalAt(1, 1), glm::vec3(0, 1, 0));
    bad.set({0.f, 0.f}, 0, 2, 2, {1, 2, 3, 4});
    EXPECT_TRUE(bad.flat());
}

struct RayCase {
    std::string name;
    HeightField (*field)();
    glm::vec3 origin, dir;
    float maxDistance;
    std::optional<float> distance;  // nothing: the ray meets no ground
};

TEST(HeightField, RaysMeetTheSurfaceWhereItRisesAcrossThem) {
    const float slopeHit = 5 * std::sqrt(1.01f);
    const std::vector<RayCase> cases = {
        // Eye height straight at a target beyond the ridge: stopped on the near face (3 (z - 9) = 1.6).
        {"HillBetweenShooterAndTarget", ridge, {0, 1.6f, 0}, {0, 0, 1}, 100, 9.f + 1.6f / 3},
        {"ShortOfTheHill", ridge, {0, 1.6f, 0}, {0, 0, 1}, 9.4f, std::nullopt},
        {"OverTheRidge", ridge, {0, 3.5f, 0}, {0, 0, 1}, 100, std::nullopt},
        {"DownOntoTheRidgeTop", ridge, {2, 10, 12}, {0, -1, 0}, 100, 7.f},
        {"AlongTheSlopeHalfAMetreAboveIt",
         slope,
         {0, 0.9f, 2},
         glm::normalize(glm::vec3(0, 0.2f, 1)),
         30,
         std::nullopt},
        // Rising more slowly than the slope: meets it at z = 7.
        {"LessSteepThanTheSlope", slope, {0, 0.9f, 2}, glm::normalize(glm::vec3(0, 0.1f, 1)), 30, slopeHit},
        // From a metre over the slope's top, falling 0.3 m a metre against its 0.2: meets it 10 m on.
        {"DownTheSlope",
         slope,
         {0, 7, 30},
         glm::normalize(glm::vec3(0, -0.3f, -1)),
         100,
         10 * std::sqrt(1.09f)},
        {"OutsideTheGrid", ridge, {15, -1, 0}, {0, 0, 1}, 100, std::nullopt},
        {"EnteringTheGridBelowTheRidge", ridge, {-20, 1.6f, 12}, {1, 0, 0}, 100, 10.f},
        {"StartingUnderground", ridge, {0, 1, 12}, {0, 0, 1}, 100, 0.f},
        {"UpIntoTheSky", ridge, {0, 1.6f, 0}, glm::normalize(glm::vec3(0, 1, 1)), 100, std::nullopt},
        {"OnAFlatField", [] { return HeightField{}; }, {0, 1.6f, 0}, {0, -1, 0}, 100, std::nullopt},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HeightField f = c.field();
        const auto t = f.raycast(c.origin, c.dir, c.maxDistance);
        ASSERT_EQ(t.has_value(), c.distance.has_value()) << (t ? *t : -1);
        if (t) {
            EXPECT_NEAR(*t, *c.distance, 0.01f);
        }
    }
}

struct Ground {
    std::unique_ptr<App> app = test::makeApp();
    PhysicsWorld& world = PhysicsWorld::of(*app);
    Ground() { world.ground() = ridge(); }
    GameObject& ball(const std::string& name, glm::vec3 at, bool body) {
        GameObject& o = app->createObject(name);
        o.transform.setPosition(at);
        if (body) o.addComponent<Rigidbody>();
        o.addComponent<SphereCollider>().setRadius(0.5f);
        return o;
    }
};

// A shot into a hillside stops there; one with the target before the hill reaches it; a sight line
// over the ridge is blocked as by a tree.
TEST(PhysicsWorldGround, RaysAndSightLinesStopAtTheHill) {
    Ground g;
    g.ball("Behind", {0, 1.6f, 20}, false);
    g.ball("Before", {0, 1.6f, 5}, false);
    g.app->frame();
    auto hit = g.world.raycast({0, 1.6f, 6}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->ground);
    EXPECT_EQ(hit->collider, nullptr);
    EXPECT_NEAR(hit->point.z, 9.53f, 0.01f);
    hit = g.world.raycast({0, 1.6f, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->ground);
    EXPECT_EQ(hit->collider->gameObject().name(), "Before");

    RayFilter passGround;
    passGround.hitsGround = false;
    hit = g.world.raycast({0, 1.6f, 6}, {0, 0, 1}, 100, passGround);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Behind");

    EXPECT_TRUE(g.world.sceneryBetween({0, 1.6f, 6}, {0, 1.6f, 19}));
    EXPECT_FALSE(g.world.sceneryBetween({0, 3.6f, 6}, {0, 3.6f, 19}));
    EXPECT_FALSE(g.world.sceneryBetween({0, 1.6f, 6}, {0, 1.6f, 9}));
}

TEST(PhysicsWorldGround, BodiesThatFollowTheGroundStandOnItWhereverTheyMove) {
    Ground g;
    GameObject& walker = g.ball("Walker", {0, 0, 5}, true);
    walker.getComponent<Rigidbody>()->followsGround = true;
    GameObject& other = g.ball("Other", {1, 0, 5}, true);
    g.app->frame();
    EXPECT_EQ(walker.transform.position().y, 0);
    walker.transform.setPosition({0, 0, 12});
    other.transform.setPosition({1, 0, 12});
    g.app->frame();
    EXPECT_FLOAT_EQ(walker.transform.position().y, 3);
    EXPECT_EQ(other.transform.position().y, 0);  // not one that follows the ground
    walker.transform.setPosition({0, 9, 9.5f});
    g.app->frame();
    EXPECT_FLOAT_EQ(walker.transform.position().y, 1.5f);
    // On a flat ground nothing is moved: a height set by hand stays.
    g.world.ground().clear();
    walker.transform.setPosition({0, 2, 12});
    g.app->frame();
    EXPECT_EQ(walker.transform.position().y, 2);
}

}  // namespace
}  // namespace fh
