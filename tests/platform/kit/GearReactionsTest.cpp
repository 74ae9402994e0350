// The kit's side of the hunting gear: a set trap on a creature (once per trap, however many of the
// creature's colliders touch it; no recovery for a creature it killed), pooled attachments let go
// of before an item goes, and the camera that draws the world.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/kit/Animator.h"
#include "platform/kit/BulletHoleDecal.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/PooledAttachments.h"
#include "platform/kit/StuckArrow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/visual/Camera.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Builds a small world out of an app, a creature with two colliders and a trap, and runs it frame
// by frame to see what the hunting gear does to it. The trap tests place the trap around a
// standing creature, step one frame and read the damage, the animation state and the trap's id.
// The other tests use the object pool and the cameras directly. Objects belong to the app, so the
// references handed out here hold only while the app keeps the object.
struct Field {
    std::unique_ptr<App> app = test::makeApp();
    Field() { PhysicsWorld::of(*app); }

    // A creature whose body and head are separate colliders, as the hunt builds them.
    CreatureAI& creature(glm::vec3 at, float health) {
        // The scope lasts until the return, so hitPoints and both colliders are in place before
        // the creature's components wake.
        App::BuildScope scope(*app);
        GameObject& o = app->createObject("Beast");
        o.transform.setPosition(at);
        o.addComponent<Rigidbody>();
        o.addComponent<NavAgent>();
        o.addComponent<Animator>();
        o.addComponent<CreatureDamage>().hitPoints = health;
        for (const char* part : {"Body", "Head"}) {
            GameObject& p = app->createObject(part, &o);
            // The first letter decides the place: "Head" sits 0.8 ahead and "Body" at 0. With
            // cubes of 0.8 the body reaches from z -0.4 to 0.4 and the head from 0.4 to 1.2.
            p.transform.localPosition = {0.f, 0.6f, part[0] == 'H' ? 0.8f : 0.f};
            p.addComponent<BoxCollider>().size = glm::vec3(0.8f);
        }
        return o.addComponent<CreatureAI>();
    }
    GameObject& trap(glm::vec3 at) {
        GameObject& t = app->createObject("Trap");
        t.setTag("trap");
        t.transform.setPosition(at);
        auto& box = t.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {3.f, 2.f, 3.f};  // wide enough for body and head at once
        return t;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame();
    }
};

TEST(Trap, SpringsOnceWhenBodyAndHeadEnterTogether) {
    Field f;
    CreatureAI& ai = f.creature({0, 0, 0}, 100);
    f.frames(1);
    // Only the id is kept, since the trap is gone after the next frame and a reference to it could
    // not be used for the checks below.
    const std::uint64_t trapId = f.trap({0, 0, 0.4f}).id();
    f.frames(1);
    auto* damage = ai.getComponent<CreatureDamage>();
    // One springing costs 10 hit points. If body and head each set it off, 80 would be left.
    EXPECT_EQ(damage->hitPoints, 90);
    EXPECT_TRUE(ai.isInjured);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 4);
    EXPECT_EQ(f.app->objectById(trapId), nullptr);
    EXPECT_FALSE(damage->lastHitByPlayer);
    EXPECT_EQ(damage->lastAttackerId, trapId);
}

TEST(Trap, ACreatureItKillsIsNotBroughtBackToItsFeet) {
    Field f;
    // 8 hit points are fewer than the 10 a trap takes, so this one kills.
    CreatureAI& ai = f.creature({0, 0, 0}, 8);
    f.frames(1);
    f.trap({0, 0, 0});
    f.frames(1);
    EXPECT_TRUE(ai.getComponent<CreatureDamage>()->dead);
    // Eleven seconds give a recovery time to come, were one still pending. The body must not have
    // been removed by then, as ai is read afterwards.
    test::runSeconds(*f.app, 11);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 5);
    EXPECT_EQ(ai.state, CreatureState::Dead);
}

TEST(PooledAttachments, DecalsGoBackToThePoolAndArrowsDropToTheFloor) {
    Field f;
    GameObject& item = f.app->createObject("Item");
    item.transform.setPosition({2, 1, 0});
    ObjectPool& pool = ObjectPool::of(*f.app);
    // The pool calls this with the parent to put a new copy under. It captures nothing, so it can
    // be handed to both take() calls.
    auto makeDecal = [](App& a, GameObject* parent) -> GameObject& {
        GameObject& d = a.createObject("Decal", parent);
        d.addComponent<BulletHoleDecal>();
        return d;
    };
    GameObject& decal = pool.take("Decal", makeDecal, {2, 1.2f, 0});
    decal.setParent(&item, true);
    GameObject& arrow = f.app->createObject("Arrow", &item);
    arrow.transform.localPosition = {0, 0.5f, 0};
    arrow.addComponent<Rigidbody>();
    auto& shaft = arrow.addComponent<BoxCollider>();
    shaft.isTrigger = true;
    auto& stuck = arrow.addComponent<StuckArrow>();

    // This has to run before the item is destroyed, while the decal and the arrow are still its
    // children.
    releasePooledAttachments(item);
    EXPECT_FALSE(decal.activeSelf());
    ASSERT_NE(decal.parent(), nullptr);
    EXPECT_EQ(decal.parent()->name(), "ObjectPool");
    EXPECT_EQ(pool.idleCount("Decal"), 1u);
    EXPECT_EQ(arrow.parent(), nullptr);
    EXPECT_EQ(arrow.tag(), "Usable");
    EXPECT_FALSE(arrow.getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(shaft.isTrigger);
    EXPECT_TRUE(stuck.falling);
    // The item's height of 1 plus the arrow's 0.5 above it: letting go must not move the arrow,
    // which falls from there.
    EXPECT_FLOAT_EQ(arrow.transform.position().y, 1.5f);

    // The item can go now; what it carried lives on.
    f.app->destroy(item);
    test::runSeconds(*f.app, 1.5);
    EXPECT_FALSE(decal.destroyed());
    EXPECT_FLOAT_EQ(arrow.transform.position().y, 0.f);
    EXPECT_FALSE(stuck.falling);
    // The addresses are compared: an idle copy must be reused rather than the maker called again.
    EXPECT_EQ(&pool.take("Decal", makeDecal, {0, 0, 0}), &decal) << "handed out again";
}

TEST(Camera, TheDeepestActiveEnabledCameraDraws) {
    auto app = test::makeApp();
    EXPECT_EQ(Camera::drawing(*app), nullptr);
    GameObject& eye = app->createObject("Eye");
    Camera& own = eye.addComponent<Camera>();
    EXPECT_EQ(Camera::drawing(*app), &own);
    GameObject& trail = app->createObject("Trail");
    Camera& view = trail.addComponent<Camera>();
    // The other camera keeps the default depth, so 1 puts this one in front. An inactive object
    // and a disabled component are then tried in turn, as either must take it out of the choice.
    view.depth = 1;
    EXPECT_EQ(Camera::drawing(*app), &view);
    trail.setActive(false);
    EXPECT_EQ(Camera::drawing(*app), &own);
    trail.setActive(true);
    view.setEnabled(false);
    EXPECT_EQ(Camera::drawing(*app), &own);
    // Of equal depth the later made draws.
    GameObject& other = app->createObject("Other");
    // The camera with depth 1 is still disabled here, so the choice is between two of the default
    // depth.
    Camera& later = other.addComponent<Camera>();
    EXPECT_EQ(Camera::drawing(*app), &later);
}

}  // namespace
}  // namespace fh
