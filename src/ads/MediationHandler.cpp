// The mediation interface's process-wide statuses.
#include "ads/MediationHandler.h"

namespace fh {

// Writes through pointers to the eight shared statuses; a status added to the class must also join
// this list.
void MediationHandler::resetStatusesForTests() {
    for (AdLoadingStatus* s :
         {&iAdStatus, &smallBannerStatus, &smallAdaptiveBannerStatus, &smallSmartBannerStatus,
          &mediumBannerStatus, &vAdStatus, &rAdStatus, &riAdStatus})
        *s = AdLoadingStatus::NotLoaded;
}

}  // namespace fh
