// Hides the medium banner whenever its screen opens.
#include "ads/MediumBannerHider.h"

#include "ads/MediationHandler.h"
#include "platform/core/App.h"

namespace fh {

void MediumBannerHider::onEnable() {
    // Looked up on each opening: a screen built before the ad manager still finds it later.
    if (auto* ads = app().findFirst<MediationHandler>()) ads->HideMediumBannerEvent();
}

}  // namespace fh
