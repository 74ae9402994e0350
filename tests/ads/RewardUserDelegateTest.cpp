// The reward callback: empty ones are false and calling them does nothing. Paying once per shown ad
// is the ad manager's (tests/ads/AdmobAdsManagerTest.cpp), not the callback's.
#include <gtest/gtest.h>

#include "ads/RewardUserDelegate.h"

namespace fh {
namespace {

TEST(RewardUserDelegate, NoCallbackIsFalseAndCallingItDoesNothing) {
    for (const RewardUserDelegate& none :
         {RewardUserDelegate{}, RewardUserDelegate(nullptr), RewardUserDelegate(std::function<void()>{})}) {
        EXPECT_FALSE(none);
        none();
    }
}

}  // namespace
}  // namespace fh
