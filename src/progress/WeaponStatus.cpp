// A gun display of the weapon shop.
#include "progress/WeaponStatus.h"

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/CarriedGun.h"
#include "progress/PrefsManager.h"
#include "progress/WeaponSelection.h"

namespace fh {

void WeaponStatus::onEnable() {
    // Browsing is choosing: the gun shown last is the one the next visit opens on, owned or not.
    PrefsManager::setSelectedGun(prefsFor(app()), gunID);
    updateGunStatus(gunID);
    if (WeaponSelection::instance) WeaponSelection::instance->selectedWeapon = this;
}

void WeaponStatus::updateGunStatus(int id) {
    const bool owned = gunOwned(prefsFor(app()), id);
    setActive(buyBtn, !owned);
    setActive(pricePanel, !owned);
    setActive(playBtn, owned);
}

}  // namespace fh
