// The guns the player takes into a level: every gun the shop has sold them, with the gun last chosen
// in the shop in hand when it is owned, else the starting gun (carried even on a store that never had
// the first-play grant).
#pragma once

#include <vector>

#include "platform/kit/WeaponSet.h"

namespace fh {

class PreferenceStore;

inline constexpr int kStartingGun = 1;

struct CarriedGuns {
    std::vector<Weapon> weapons;  // in id order
    int current = 0;              // index into `weapons`
};

// Whether the store says the gun is owned ("Unlocked").
bool gunOwned(PreferenceStore& store, int gunID);
// `guns` as read from the guns file, in id order.
CarriedGuns carriedGuns(PreferenceStore& store, const std::vector<Weapon>& guns);

}  // namespace fh
