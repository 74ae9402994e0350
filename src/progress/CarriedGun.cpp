// The guns carried into a level.
#include "progress/CarriedGun.h"

#include "progress/PrefsManager.h"

namespace fh {

bool gunOwned(PreferenceStore& store, int gunID) {
    return PrefsManager::getGunStatus(store, gunID) == PrefsManager::unLocked;
}

CarriedGuns carriedGuns(PreferenceStore& store, const std::vector<Weapon>& guns) {
    CarriedGuns out;
    const int selected = PrefsManager::getSelectedGun(store);
    int selectedAt = -1, startingAt = -1;
    for (const Weapon& w : guns) {
        if (w.id != kStartingGun && !gunOwned(store, w.id)) continue;
        if (w.id == selected) selectedAt = static_cast<int>(out.weapons.size());
        if (w.id == kStartingGun) startingAt = static_cast<int>(out.weapons.size());
        out.weapons.push_back(w);
    }
    // A selected gun that is not owned (browsed to, never bought) is not the one in hand.
    if (selectedAt >= 0 && gunOwned(store, selected))
        out.current = selectedAt;
    else if (startingAt >= 0)
        out.current = startingAt;
    // Content without a starting gun (a test's own list): the first gun, so the player is never unarmed.
    if (out.weapons.empty() && !guns.empty()) out.weapons.push_back(guns.front());
    return out;
}

}  // namespace fh
