// The pooled attachments an item lets go of before it goes: decals back to the pool, arrows to the floor.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/kit/BulletHoleDecal.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/PooledAttachments.h"
#include "platform/kit/StuckArrow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

TEST(PooledAttachments, DecalsGoBackToThePoolAndArrowsDropToTheFloor) {
    Kit f;
    GameObject& item = f.app->createObject("Item");
    item.transform.setPosition({2, 1, 0});
    ObjectPool& pool = ObjectPool::of(*f.app);
    // The maker builds the decal under whatever parent it is handed and leaves its placing to
    // take, which is given the position.
    auto makeDecal = [](App& a, GameObject* parent) -> GameObject& {
        GameObject& d = a.createObject("Decal", parent);
        d.addComponent<BulletHoleDecal>();
        return d;
    };
    GameObject& decal = pool.take("Decal", makeDecal, {2, 1.2f, 0});
    decal.setParent(&item, true);
    GameObject& arrow = f.app->createObject("Arrow", &item);
    // Half a unit above an item standing at y 1 puts the arrow at world height 1.5, the height it
    // must still have once it is let go.
    arrow.transform.setLocalPosition({0, 0.5f, 0});
    arrow.addComponent<Rigidbody>();
    auto& shaft = arrow.addComponent<BoxCollider>();
    // The shaft starts as a trigger so that the release can be seen to make it solid again.
    shaft.setTrigger(true);
    auto& stuck = arrow.addComponent<StuckArrow>();

    releasePooledAttachments(item);
    EXPECT_FALSE(decal.activeSelf());
    ASSERT_NE(decal.parent(), nullptr);
    EXPECT_EQ(decal.parent()->name(), "ObjectPool");
    EXPECT_EQ(pool.idleCount("Decal"), 1u);
    EXPECT_EQ(arrow.parent(), nullptr);
    EXPECT_EQ(arrow.tag(), "Usable");
    EXPECT_FALSE(arrow.getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(shaft.isTrigger());
    EXPECT_TRUE(stuck.falling);
    EXPECT_FLOAT_EQ(arrow.transform.position().y, 1.5f);

    // The item can go now; what it carried lives on.
    f.app->destroy(item);
    // The run covers both the removal of the item and the arrow's drop from 1.5 to the floor at 0,
    // where falling is cleared.
    test::runSeconds(*f.app, 1.5);
    EXPECT_FALSE(decal.destroyed());
    EXPECT_FLOAT_EQ(arrow.transform.position().y, 0.f);
    EXPECT_FALSE(stuck.falling);
    // Getting the same decal back shows that the pool's entry outlived the item it had hung on.
    EXPECT_EQ(&pool.take("Decal", makeDecal, {0, 0, 0}), &decal) << "handed out again";
}

}  // namespace
}  // namespace fh
