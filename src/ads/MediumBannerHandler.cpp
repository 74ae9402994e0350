// Medium banner shown while a panel is active.
#include "ads/MediumBannerHandler.h"

#include "ads/MediationHandler.h"
#include "platform/core/App.h"

namespace fh {

void MediumBannerHandler::awake() {
    mediationHandler = app().findFirst<MediationHandler>();
}

void MediumBannerHandler::onEnable() {
    if (mediationHandler) mediationHandler->ShowMediumBanner(BannerPosition::BottomLeft);
}

void MediumBannerHandler::onDisable() {
    if (mediationHandler) mediationHandler->HideMediumBannerEvent();
}

}  // namespace fh
