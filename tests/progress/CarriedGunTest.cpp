// The guns a level gives the player: every owned gun plus the starting gun, the one chosen in the shop
// in hand only when it is owned.
#include <gtest/gtest.h>

#include <map>

#include "platform/prefs/PreferenceStore.h"
#include "progress/CarriedGun.h"

namespace fh {
namespace {

// Builds a fixed list of four guns with ids 0 to 3 and runs carriedGuns over it once per table
// row, each time against a new in-memory store. A row seeds just the keys it names, then the test
// compares the ids handed back, in order, and the id that the current index lands on.
std::vector<Weapon> fourGuns() {
    std::vector<Weapon> guns(4);
    for (int i = 0; i < 4; ++i)
        guns[static_cast<std::size_t>(i)].id = i;
    return guns;
}

TEST(CarriedGuns, OwnedGunsWithTheChosenOneInHandElseTheStartingGun) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> statuses;  // "SetGun" N "Status" values
        std::optional<int> selected;
        std::vector<int> carried;
        // A weapon id, not a position: in the last row the guns carried are {1, 2}, and id 1 sits
        // at index 0.
        int inHand;
    };
    const Case cases[] = {
        {"a store that never had the grant", {}, std::nullopt, {1}, 1},
        {"after the grant", {{"SetGun1Status", "Unlocked"}}, 1, {1}, 1},
        {"a bought gun chosen", {{"SetGun1Status", "Unlocked"}, {"SetGun0Status", "Unlocked"}}, 0, {0, 1}, 0},
        {"browsed to a gun not bought",
         {{"SetGun1Status", "Unlocked"}, {"SetGun0Status", "Unlocked"}},
         2,
         {0, 1},
         1},
        {"a stored status that is not exactly Unlocked", {{"SetGun3Status", "unlocked"}}, 3, {1}, 1},
        {"an owned gun the guns file no longer has",
         {{"SetGun7Status", "Unlocked"}, {"SetGun2Status", "Unlocked"}},
         7,
         {1, 2},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore store;
        for (const auto& [key, value] : c.statuses)
            store.setString(key, value);
        // Without a value the key stays absent, so the first row runs on the default selection.
        if (c.selected) store.setInt("SelectedGun", *c.selected);
        const CarriedGuns carried = carriedGuns(store, fourGuns());
        std::vector<int> ids;
        for (const Weapon& w : carried.weapons)
            ids.push_back(w.id);
        EXPECT_EQ(ids, c.carried);
        // Stops the row before the next line uses current as an index, since reading past the end
        // would be undefined.
        ASSERT_LT(carried.current, static_cast<int>(carried.weapons.size()));
        EXPECT_EQ(carried.weapons[static_cast<std::size_t>(carried.current)].id, c.inHand);
    }
}

}  // namespace
}  // namespace fh
