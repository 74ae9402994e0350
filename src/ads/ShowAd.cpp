// Medium banner hidden when a panel comes back.
#include "ads/ShowAd.h"

#include "ads/MediationHandler.h"
#include "platform/core/App.h"

namespace fh {

void ShowAd::start() {
    ads_shows = app().findFirst<MediationHandler>();
}

void ShowAd::onEnable() {
    if (ads_shows) ads_shows->hideMediumBanner();
}

}  // namespace fh
