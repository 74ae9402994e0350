// The player: damage, death and the hooks, walking and looking from the input, the reticle and
// the use action, and slow motion.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/UsableItem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Reticle.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

// Health starts at 100, and the counts trace the order inside ApplyDamage. The blocked 30 leaves
// 100 but brings playerHurt to 1, the 99.5 leaves 0.5 and brings it to 2, and the next 10 kills
// without raising it. The last hit finds the player dead and changes nothing.
TEST(FPSPlayer, DamageDeathAndTheHooks) {
    Kit k;
    FPSPlayer& p = k.player();
    GameObject& biter = k.app->createObject("Biter");
    k.frames(1);
    EXPECT_EQ(k.hooks->started, 1);
    p.invulnerable = true;
    p.ApplyDamage(30, &biter, {}, true);
    EXPECT_EQ(p.hitPoints, 100);
    EXPECT_EQ(k.hooks->playerHurt, 1) << "the hook runs before the kit's own checks";
    EXPECT_EQ(k.hooks->lastAttacker, &biter);
    p.invulnerable = false;
    p.ApplyDamage(99.5f, &biter, {}, true);
    // 100 - 99.5 leaves 0.5, and that is still alive: falling below one hit point is not yet
    // death.
    EXPECT_EQ(k.hooks->died, 0);
    p.ApplyDamage(10, &biter, {}, true);  // health 0.5: below 1, the hook is skipped
    EXPECT_EQ(k.hooks->playerHurt, 2);
    EXPECT_TRUE(p.dead);
    EXPECT_EQ(k.hooks->died, 1);
    p.ApplyDamage(10, &biter, {}, true);
    EXPECT_EQ(k.hooks->died, 1);
    // The position is taken after the death and compared exactly, so ten frames of full forward
    // input may not add even a small drift.
    glm::vec3 at = p.transform().position();
    k.app->input().moveAxis = {0, 1};
    k.frames(10);
    EXPECT_EQ(p.transform().position(), at) << "a dead player stops";
}

TEST(FPSPlayer, WalksAndLooksFromTheInput) {
    Kit k;
    FPSPlayer& p = k.player();
    k.frames(1);
    // The turn must count for one frame only. Were it applied again each frame, the walk below
    // would curve and miss x = walkSpeed with z near 0.
    k.app->input().lookDelta = {90, 0};  // a quarter turn to the right: forward is now +x
    k.frames(1);
    EXPECT_NEAR(p.heading, 90, 1e-4);
    // The move axis, unlike the look, holds until it is set again, so one assignment walks the
    // whole second and has to be cleared afterwards.
    k.app->input().moveAxis = {0, 1};
    test::runSeconds(*k.app, 1);
    k.app->input().moveAxis = {0, 0};
    EXPECT_NEAR(p.transform().position().x, p.walkSpeed, 0.05f);
    EXPECT_NEAR(p.transform().position().z, 0, 1e-3f);
    // A positive y looks down. 200 degrees are cut to 85, so the view's y is -sin(85), about
    // -0.996.
    k.app->input().lookDelta = {0, 200};
    k.frames(1);
    EXPECT_EQ(p.pitch, 85) << "the view stops short of straight down";
    EXPECT_NEAR(p.viewDirection().y, -std::sin(glm::radians(85.f)), 1e-4f);
}

TEST(FPSPlayer, WalksAroundTreesNotThroughThem) {
    Kit k;
    FPSPlayer& p = k.player();
    GameObject& tree = k.app->createObject("Tree");
    // The trunk stands 0.1 to the right of the player's line, which gives the slide a side to
    // take: round the left, towards negative x.
    tree.transform.setPosition({0.1f, 0, 3});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.setRadius(0.5f);
    trunk.setHeight(6);
    trunk.setCenter({0, 3, 0});
    k.frames(1);
    k.app->input().moveAxis = {0, 1};
    test::runSeconds(*k.app, 2);
    k.app->input().moveAxis = {0, 0};
    glm::vec3 at = p.transform().position();
    // The trunk covers z from 2.5 to 3.5 and its left edge is at x = -0.4, so both checks together
    // mean the player went round it and did not stop in front or pass through.
    EXPECT_GT(at.z, 3.5f) << "slid past the trunk";
    EXPECT_LT(at.x, -0.5f);
}

TEST(FPSPlayer, ReticleShowsThePickUpHandOnUsableItemsAndUseTakesThem) {
    Kit k;
    FPSPlayer& p = k.player();
    GameObject& meat = k.app->createObject("Meat");
    meat.setTag("Usable");
    meat.transform.setPosition({0, 1.6f, 2});
    auto& c = meat.addComponent<SphereCollider>();
    // The meat is a trigger and the stone below is solid, so the use ray has to find triggers as
    // well.
    c.setTrigger(true);
    auto& item = meat.addComponent<Item>();
    GameObject& stone = k.app->createObject("Stone");
    stone.transform.setPosition({2, 1.6f, 0});
    stone.addComponent<SphereCollider>();
    // The stone carries the same Item component but no tag: the tag alone decides whether the hand
    // shows and Use succeeds.
    stone.addComponent<Item>();
    k.frames(1);
    EXPECT_TRUE(p.pickUpReticle);
    EXPECT_EQ(p.crosshairPicture, "PickUpHand");
    EXPECT_EQ(k.hooks->reticle, 1);
    EXPECT_TRUE(k.hooks->lastPickUp);
    p.LookAt({2, 1.6f, 0});
    k.frames(1);
    EXPECT_EQ(p.crosshairPicture, "Crosshair");
    EXPECT_FALSE(k.hooks->lastPickUp);
    EXPECT_FALSE(p.Use()) << "not tagged Usable";
    // No frame runs between this look and Use, so the reticle state is still the one from the
    // stone. Use has to search along the current view itself.
    p.LookAt({0, 1.6f, 2});
    EXPECT_TRUE(p.Use());
    EXPECT_EQ(item.takenBy, &p.gameObject());
}

// The use ray is cast only while something tagged "Usable" is near: an item that comes near in any
// way, with or without components coming or going, must put the hand up at the next frame.
TEST(FPSPlayer, TheReticleSeesAUsableItemHoweverItComesIntoReach) {
    // The lambdas capture nothing, so they convert to plain function pointers. That is why they
    // spell out the position again and do not use inFront.
    struct Case {
        const char* what;
        const char* tag;  // the item's first, where it starts
        glm::vec3 start;
        void (*arrive)(App& app, GameObject& item);
    };
    const glm::vec3 inFront{0, 1.6f, 2};
    const Case cases[] = {
        {"another one made in front of the player",
         "Usable",
         {30, 1.6f, 0},
         [](App& app, GameObject&) {
             GameObject& late = app.createObject("Late");
             late.setTag("Usable");
             late.transform.setPosition({0, 1.6f, 2});
             late.addComponent<SphereCollider>().setTrigger(true);
         }},
        {"tagged where it lies", "Untagged", inFront, [](App&, GameObject& item) { item.setTag("Usable"); }},
        {"moved from afar",
         "Usable",
         {0, 1.6f, 40},
         [](App&, GameObject& item) {
             // Only the transform changes here: no object, component or tag does, so a nearness
             // check renewed on those alone would miss it.
             item.transform.setPosition({0, 1.6f, 2});
         }},
    };
    for (const Case& c : cases) {
        Kit k;
        FPSPlayer& p = k.player();
        GameObject& item = k.app->createObject("Item");
        item.setTag(c.tag);
        item.transform.setPosition(c.start);
        item.addComponent<SphereCollider>().setTrigger(true);
        // Two frames let the player settle on nothing usable being near before the change. The
        // assert then proves that the hand comes from the arrival and was not up already.
        k.frames(2);
        ASSERT_FALSE(p.pickUpReticle) << c.what;
        c.arrive(*k.app, item);
        k.frames(1);
        EXPECT_TRUE(p.pickUpReticle) << c.what;
        EXPECT_EQ(p.crosshairPicture, "PickUpHand") << c.what;
    }
}

TEST(FPSPlayer, SlowMotionEndsOnRealTimeAndLeavesOthersScalesAlone) {
    Kit k;
    FPSPlayer& p = k.player();
    k.frames(1);
    p.StartSlowMotion(0.5f);
    EXPECT_NEAR(k.app->time().timeScale(), p.slowMotionScale, 1e-6);
    // The end is counted in real seconds. At a scale below 0.9, 0.55 real seconds are less than
    // 0.5 game seconds, so a count in game time would still be running.
    test::runSeconds(*k.app, 0.55);
    EXPECT_EQ(k.app->time().timeScale(), 1);
    EXPECT_FALSE(p.slowMotionActive);
    p.StartSlowMotion(0.5f);
    // When the slow motion runs out it may put the scale back to 1 only if the scale is still its
    // own. Here it finds 0 and must leave it.
    k.app->time().setTimeScale(0);  // a dialog stopped the game meanwhile
    test::runSeconds(*k.app, 0.6);
    EXPECT_EQ(k.app->time().timeScale(), 0);
    // With the scale at 0 the start is refused, so the count stays at the two starts made above.
    p.StartSlowMotion(0.5f);
    EXPECT_EQ(p.slowMotionCount, 2) << "a stopped game stays stopped";
}

}  // namespace
}  // namespace fh
