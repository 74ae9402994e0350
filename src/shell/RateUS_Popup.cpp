// The rate-us prompt.
#include "shell/RateUS_Popup.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/StorePage.h"

namespace fh {

// Keeps one prompt across loads and counts CheckRateUS calls until the popup is due. A stored
// "isRated" stops the counting; declining only hides the popup.
void RateUS_Popup::awake() {
    if (!instance) {
        instance = this;
        app().keepAcrossLoads(gameObject());
        return;
    }
    if (instance != this) app().destroy(gameObject());
}

void RateUS_Popup::onDestroy() {
    // A duplicate destroyed by awake must not clear the pointer to the prompt that was kept.
    if (instance == this) instance = nullptr;
}

void RateUS_Popup::CheckRateUS() {
    if (prefsFor(app()).getInt("isRated", 0) != 0) return;
    // Counts before comparing: with displayPopupAfter at 3, three calls pass and the fourth shows
    // the popup and restarts from zero.
    if (++rateUScount > displayPopupAfter) {
        rateUScount = 0;
        if (popUp) popUp->setActive(true);
    }
}

void RateUS_Popup::SetGameAsRated() {
    prefsFor(app()).setInt("isRated", 1);
    prefsFor(app()).flush();
}

void RateUS_Popup::btnRateClick() {
    openStorePage(app(), storeLinkBase);
    SetGameAsRated();
    if (popUp) popUp->setActive(false);
}

void RateUS_Popup::btnNoClick() {
    if (popUp) popUp->setActive(false);
}

}  // namespace fh
