// Four process-wide ad flags shared across the ad manager. Main thread only.
#pragma once

#include <string>

namespace fh {

struct Constantss {
    // "0" switches off the interstitial-video and rewarded-video loads.
    static inline std::string adsRemoteConfigStatus = "1";
    static inline bool isGamePaused = false;
    // True while an interstitial or interstitial video is on screen.
    static inline bool isAdPlaying = false;
    static inline bool showInterstitial = true;

    // Back to the process-start values (tests only).
    static void resetForTests();
};

}  // namespace fh
