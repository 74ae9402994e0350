// The object pool: idle copies handed back.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/ObjectPool.h"

namespace fh {
namespace {

using namespace kit_test;

TEST(ObjectPool, HandsBackIdleCopies) {
    Kit k;
    auto make = [](App& app, GameObject* parent) -> GameObject& { return app.createObject("Mark", parent); };
    auto& pool = ObjectPool::of(*k.app);
    // The pool files a copy under the string given to take, while give is told only the object, so
    // the second take finds this copy under "mark" again. Its x of 2 shows that take places a
    // reused copy afresh.
    GameObject& a = pool.take("mark", make, {1, 0, 0});
    pool.give(a);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(pool.idleCount("mark"), 1u);
    GameObject& b = pool.take("mark", make, {2, 0, 0});
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(b.transform.position().x, 2);
}

}  // namespace
}  // namespace fh
