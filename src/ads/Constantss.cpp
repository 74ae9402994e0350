// Process-wide ad flags.
#include "ads/Constantss.h"

namespace fh {

void Constantss::resetForTests() {
    adsRemoteConfigStatus = std::string(1, '1');  // a literal assignment trips a GCC 12 false -Wrestrict
    isGamePaused = false;
    isAdPlaying = false;
    showInterstitial = true;
}

}  // namespace fh
