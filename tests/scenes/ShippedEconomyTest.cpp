// The shipped prices against the shipped rewards: the first-play cash buys one gun besides the
// starting one and never two, and every further gun takes several won levels' cash, so buying a gun
// is a choice and a goal rather than a formality.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "level/LevelData.h"
#include "platform/kit/WeaponSet.h"
#include "progress/CarriedGun.h"
#include "progress/WeaponSelection.h"

namespace fh {
namespace {

// The most a win of the level pays: every hostile by a headshot, every friendly spared, three stars.
int bestPay(const LevelDef& level) {
    int hostiles = 0, friendlies = 0;
    for (const WaveDef& w : level.waves)
        hostiles += w.levelsEnemy, friendlies += w.levelsFriendly;
    return hostiles * level.rewardFor1HeadShot + friendlies * level.rewardFor1SavedFriendly +
           3 * level.cashFor1Star;
}

// How many levels, won in play order at their best pay, it takes to make `missing` cash.
int levelsToEarn(const std::vector<LevelDef>& levels, int missing) {
    int won = 0;
    for (const LevelDef& l : levels) {
        if (missing <= 0) break;
        missing -= bestPay(l);
        ++won;
    }
    return missing <= 0 ? won : static_cast<int>(levels.size()) + 1;
}

struct Shipped : testing::Test {
    void SetUp() override {
        const std::filesystem::path content = FH_CONTENT_DIR;
        std::string error;
        ASSERT_TRUE(loadGunsFile(content / "guns.json", guns, error)) << error;
        ASSERT_TRUE(loadLevelsFile(content / "levels.json", content / "creatures.json", levels, error))
            << error;
        for (const Weapon& w : guns.guns)
            if (w.id != kStartingGun) prices.push_back(w.price);
        std::sort(prices.begin(), prices.end());
        ASSERT_GE(prices.size(), 2u) << "guns to buy";
    }
    GunsFile guns;
    LevelsFile levels;
    std::vector<int> prices;  // of the guns for sale, cheapest first
    const int grant = WeaponSelection::kStartingCash;
};

TEST_F(Shipped, TheFirstPlayCashBuysOneMoreGunAndNeverTwo) {
    EXPECT_LE(prices[0], grant) << "the cheapest gun";
    EXPECT_GT(prices[0] + prices[1], grant) << "the two cheapest guns together";
}

TEST_F(Shipped, EveryFurtherGunTakesSeveralLevelsCash) {
    // Saved from the grant, and after the cheapest gun was bought with it.
    for (int price : prices) {
        if (price <= grant) continue;
        SCOPED_TRACE(price);
        EXPECT_GE(levelsToEarn(levels.levels, price - grant), 2);
        EXPECT_GE(levelsToEarn(levels.levels, price - (grant - prices[0])), 3);
    }
    // A watched video pays a bonus, not a gun: the cheapest takes at least four of them.
    EXPECT_GE(prices[0], 4 * guns.freeCashReward);
}

}  // namespace
}  // namespace fh
