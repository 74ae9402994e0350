// The exit popup.
#include "shell/popupExit.h"

#include "ads/MediationHandler.h"
#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

void popupExit::start() {
    ads_shows = app().findFirst<MediationHandler>();
}

void popupExit::btnYes() {
    deviceFor(app()).quit(app());
}

void popupExit::btnNo() {
    // The banner is hidden before the base handler runs; with no MediationHandler in the app, only
    // the base handler acts.
    if (ads_shows) ads_shows->hideMediumBanner();
    DescriptionPopup::btnNo();
}

}  // namespace fh
