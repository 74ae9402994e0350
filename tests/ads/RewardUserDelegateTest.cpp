// The reward callback pays once: called twice, late, or through a copy, it runs one time.
#include <gtest/gtest.h>

#include "ads/RewardUserDelegate.h"

namespace fh {
namespace {

TEST(RewardUserDelegate, ARewardRunsOnceWhicheverCopyIsCalledAndHowOften) {
    int paid = 0;
    RewardUserDelegate reward = [&] { ++paid; };
    RewardUserDelegate copy = reward;
    EXPECT_TRUE(reward);
    EXPECT_FALSE(reward.spent());
    copy();
    reward();
    copy();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(reward.spent());
    // Each callback made from a callable is a reward of its own.
    auto pay = [&] { ++paid; };
    RewardUserDelegate first = pay, second = pay;
    first();
    second();
    EXPECT_EQ(paid, 3);
}

TEST(RewardUserDelegate, NoCallbackIsFalseAndCallingItDoesNothing) {
    for (const RewardUserDelegate& none :
         {RewardUserDelegate{}, RewardUserDelegate(nullptr), RewardUserDelegate(std::function<void()>{})}) {
        EXPECT_FALSE(none);
        none();
    }
}

// The slot that holds a callback may be overwritten by the callback itself (it starts a new show):
// the running one lives to its end, and the new one is a reward of its own.
TEST(RewardUserDelegate, ACallbackThatReplacesItsOwnSlotRunsToItsEnd) {
    RewardUserDelegate slot;
    int paid = 0, next = 0;
    slot = [&] {
        slot = [&] { ++next; };
        ++paid;
    };
    const RewardUserDelegate running = slot;
    running();
    slot();
    slot();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(next, 1);
}

}  // namespace
}  // namespace fh
