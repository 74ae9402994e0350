// The free-cash popup.
#include "progress/FreeCash.h"

#include <string>

#include "ads/MediationHandler.h"
#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefsManager.h"
#include "progress/WeaponSelection.h"

namespace fh {

void FreeCash::onEnable() {
    showPage(popupViewAddsConfirmation);
    if (cash) cash->text = std::to_string(reward);
    // Ask for a video as the offer opens, so that one may be ready by the time the player accepts.
    ads_shows = app().findFirst<MediationHandler>();
    if (ads_shows && !ads_shows->IsRewardedAdReady()) ads_shows->LoadRewardedVideo();
}

void FreeCash::showPage(GameObject* page) {
    for (GameObject* p : {popupViewAddsConfirmation, popupRewardNotAvailble, popupGetReward})
        if (p) p->setActive(p == page);
}

void FreeCash::btnViewAdd() {
    if (!ads_shows || !ads_shows->IsRewardedAdReady()) {
        showPage(popupRewardNotAvailble);
        if (ads_shows) ads_shows->LoadRewardedVideo();
        return;
    }
    // The ad manager calls the reward back once per shown video (a reward reported twice pays once);
    // the callback finds this popup through its handle rather than among every popup.
    App& game = app();
    const int amount = reward;
    ads_shows->ShowRewardedVideo([&game, popup = std::weak_ptr<FreeCash*>(handle_), amount] {
        {
            // A commit of its own, made before the page changes: the reward shown is the reward kept.
            PreferenceStore::Transaction payment(prefsFor(game));
            PrefsManager::setTotalCash(prefsFor(game), amount);
        }
        // The cash is the player's even if the popup has gone; the page only shows on the live one.
        if (auto live = popup.lock()) (*live)->showPage((*live)->popupGetReward);
    });
}

void FreeCash::onDestroy() {
    handle_.reset();
}

void FreeCash::btnClosePopup() {
    gameObject().setActive(false);
    if (WeaponSelection::instance) WeaponSelection::instance->blockMainCanvas(false);
}

}  // namespace fh
