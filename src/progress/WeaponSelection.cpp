// The weapon shop.
#include "progress/WeaponSelection.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Widgets.h"
#include "progress/CarriedGun.h"
#include "progress/FreeCash.h"
#include "progress/PrefsManager.h"
#include "progress/WeaponStatus.h"

namespace fh {

namespace {
// Runs the weapon shop on top of the preference store, which holds the cash, the selected gun and
// the ownership. awake makes the first-play grant and hides the displays, then start shows the
// stored gun. Showing a display lets its WeaponStatus store its gun as selected and put itself in
// selectedWeapon, which the purchase steps rely on. OnClickBuy only opens a popup; OnClickYes
// takes the cash. Popups block the main canvas, and their closing handlers release it.
bool shown(const GameObject* o) {
    return o && o->activeSelf();
}
}  // namespace

void WeaponSelection::awake() {
    instance = this;
    PreferenceStore& store = prefsFor(app());
    if (PrefsManager::getFirstTimePlay(store) != PrefsManager::no) {
        // All or nothing: a grant cut short would be granted again, cash included, at the next visit.
        PreferenceStore::Transaction grant(store);
        PrefsManager::setGunStatus(store, kStartingGun, PrefsManager::unLocked);
        PrefsManager::setCurrentLevelStatus(store, 0, PrefsManager::unLocked);
        PrefsManager::setCurrentLevel(store, 0);
        PrefsManager::setSelectedGun(store, kStartingGun);
        PrefsManager::setTotalCash(store, kStartingCash);
        PrefsManager::setFirstTimePlay(store, PrefsManager::no);
    }
    for (GameObject* g : guns)
        setActive(g, false);
    // The cash text follows the stored cash as it changes, whoever changes it (a purchase, a reward,
    // the grant), while the shop is open or not.
    cashShown_ = PrefsManager::watchTotalCash(store, [this] { showCash(); });
    showCash();
}

void WeaponSelection::start() {
    if (guns.empty()) return;
    const int index = shownIndex(PrefsManager::getSelectedGun(prefsFor(app())));
    show(index);
    if (auto* status = guns[static_cast<std::size_t>(index)]->getComponent<WeaponStatus>()) {
        selectedWeapon = status;
        // Read again because showing the display can change the stored number through
        // WeaponStatus::onEnable.
        status->updateGunStatus(PrefsManager::getSelectedGun(prefsFor(app())));
    }
}

int WeaponSelection::shownIndex(int stored) const {
    const int last = static_cast<int>(guns.size()) - 1;
    // With five guns, 7 becomes 4 and -1 becomes 0. The list must not be empty, or the upper bound
    // would be -1; start() returns before that.
    const int index = std::clamp(stored, 0, last);
    if (index != stored)
        Log::warning("Weapon shop: the stored selected gun " + std::to_string(stored) +
                     " is not one of the " + std::to_string(guns.size()) + " guns; showing gun " +
                     std::to_string(index));
    return index;
}

void WeaponSelection::showCash() {
    if (totalCash) totalCash->text = std::to_string(PrefsManager::getTotalCash(prefsFor(app())));
}

void WeaponSelection::onDestroy() {
    if (instance == this) instance = nullptr;
    cashShown_.reset();
}

// Does not check the index; callers pass one inside `guns`.
void WeaponSelection::show(int gunIndex) {
    for (GameObject* g : guns)
        setActive(g, false);
    setActive(guns[static_cast<std::size_t>(gunIndex)], true);
}

void WeaponSelection::OnClickGunButton(int gunIndex) {
    if (gunIndex < 0 || gunIndex >= static_cast<int>(guns.size())) {
        Log::warning("Weapon shop: there is no gun " + std::to_string(gunIndex) + " to show");
        return;
    }
    show(gunIndex);
}

void WeaponSelection::blockMainCanvas(bool blocked) {
    if (mainCanvas) mainCanvas->interactable = !blocked;
}

std::string WeaponSelection::buyText(const std::string& gun, int price) {
    return gun + " for " + std::to_string(price) +
           " cash: the price comes off your cash, and it is yours for good.";
}

std::string WeaponSelection::shortfallText(const std::string& gun, int price, int cash) {
    return gun + " costs " + std::to_string(price) + " and you have " + std::to_string(cash) + ": " +
           std::to_string(price - cash) + " more to go. Win levels, or watch a video for free cash.";
}

void WeaponSelection::showNotEnoughCash(int cash) {
    if (notEnoughCashMessage && selectedWeapon)
        notEnoughCashMessage->text = shortfallText(selectedWeapon->gunName, selectedWeapon->gunPrice, cash);
    setActive(notEnoughCash, true);
}

void WeaponSelection::OnClickBuy() {
    // An owned gun has nothing to sell, however the call arrives.
    if (!selectedWeapon || gunOwned(prefsFor(app()), selectedWeapon->gunID)) return;
    const int cash = PrefsManager::getTotalCash(prefsFor(app()));
    if (cash < selectedWeapon->gunPrice) {
        showNotEnoughCash(cash);
    } else {
        if (buyMessage) buyMessage->text = buyText(selectedWeapon->gunName, selectedWeapon->gunPrice);
        setActive(gunBuyPopUp, true);
    }
    blockMainCanvas(true);
}

void WeaponSelection::OnClickYes() {
    // Only an offered purchase is confirmed, and a second confirmation in the same or the next frame
    // (a double tap) finds it already made.
    if (!selectedWeapon || !shown(gunBuyPopUp)) return;
    const std::uint64_t frame = app().time().frameCount();
    if (purchased_ && frame <= lastPurchaseFrame_ + 1) return;
    PreferenceStore& store = prefsFor(app());
    const int gun = PrefsManager::getSelectedGun(store);
    if (!gunOwned(store, gun)) {
        // The payment and the gun reach the file together or not at all.
        PreferenceStore::Transaction purchase(store);
        if (const int cash = PrefsManager::getTotalCash(store); cash < selectedWeapon->gunPrice) {
            // The cash went below the price while the popup was open: never a debt.
            setActive(gunBuyPopUp, false);
            showNotEnoughCash(cash);
            return;
        }
        PrefsManager::setTotalCash(store, -selectedWeapon->gunPrice);
        PrefsManager::setGunStatus(store, gun, PrefsManager::unLocked);
        purchased_ = true;
        lastPurchaseFrame_ = frame;
    }
    selectedWeapon->updateGunStatus(gun);
    setActive(gunBuyPopUp, false);
    blockMainCanvas(false);
}

void WeaponSelection::OnClickNo() {
    setActive(gunBuyPopUp, false);
    blockMainCanvas(false);
}

void WeaponSelection::OnClickNotEnoughCashOK() {
    setActive(notEnoughCash, false);
    blockMainCanvas(false);
}

void WeaponSelection::OnClickFreeCash() {
    if (!freeCash) return;
    setActive(freeCash, true);
    blockMainCanvas(true);
}

void WeaponSelection::ShowRewardedAd() {
    if (!shown(freeCash)) return;
    if (auto* offer = freeCash->getComponent<FreeCash>()) offer->btnViewAdd();
}

void WeaponSelection::sounds() {
    // This "Sounds" text is a separate key from the "_sound" number in Preferences.
    if (prefsFor(app()).getString("Sounds") == "True") SoundPlayer::of(app()).playOneShot(app(), clicksound);
}

}  // namespace fh
