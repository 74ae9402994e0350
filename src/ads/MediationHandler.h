// The one interface game code uses for ads: load, ask whether loaded, show and hide, per format.
// Every operation runs on the main thread, never waits and never reports an error: a call whose checks
// fail (ads removed, SDK not ready, no-ad device, offline) simply does nothing. The ad manager is the
// implementation; a scene without one skips its ad calls.
#pragma once

#include "ads/AdLoadingStatus.h"
#include "ads/AdType.h"
#include "ads/BannerPosition.h"
#include "ads/RewardUserDelegate.h"
#include "platform/core/Component.h"

namespace fh {

class MediationHandler : public Component {
public:
    using RewardUserDelegate = fh::RewardUserDelegate;

    // Whether this device shows ads; decided by the implementation when it is created.
    AdType AdTypes = AdType::NoAd;

    // Process-wide load state per format; written only by the implementation's main-thread handlers.
    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus vAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus riAdStatus = AdLoadingStatus::NotLoaded;

    // Ready tests: the rewarded, video and interstitial ones ask the current tier's ad object; the
    // banner ones return the format's loaded flag (a shown or closed banner stays ready).
    virtual bool IsRewardedAdReady() = 0;
    virtual bool IsRewardedInterstitialAdReady() = 0;
    virtual bool IsMediumBannerReady() = 0;
    virtual bool IsSmallBannerReady() = 0;
    virtual bool IsSmallAdaptiveBannerReady() = 0;
    virtual bool IsSmallSmartBannerReady() = 0;
    virtual bool IsVideoAdReady() = 0;
    virtual bool IsInterstitialAdReady() = 0;

    // Loads request the current tier; a failed check leaves every status as it was.
    virtual void LoadSmallBanner() = 0;
    virtual void LoadMediumBanner() = 0;
    virtual void LoadSmallAdaptiveBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadVideo() = 0;
    virtual void LoadRewardedVideo() = 0;

    // Full-screen shows skip an ad that has not loaded and start no load.
    virtual void ShowInterstitial() = 0;
    virtual void ShowVideo() = 0;
    // Banner shows make the current tier's view visible at `pos`, loaded or not.
    virtual void ShowSmallBanner(BannerPosition pos) = 0;
    virtual void ShowSmallAdaptiveBanner(BannerPosition pos) = 0;
    virtual void ShowSmallSmartBanner(BannerPosition pos) = 0;
    virtual void ShowMediumBanner(BannerPosition pos) = 0;
    // Hides every existing view of the format (the smart banner: the current tier's view only).
    virtual void HideSmallBannerEvent() = 0;
    virtual void HideSmallAdaptiveBannerEvent() = 0;
    virtual void HideSmallSmartBannerEvent() = 0;
    virtual void HideMediumBannerEvent() = 0;
    // Keep `_delegate` as the reward callback (the latest one wins) and show the ad if it is ready;
    // the rewarded interstitial starts its load when it is not.
    virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;
    // As ShowRewardedVideo, and `leftScreen` once the ad it shows has gone from the screen: closed by
    // the player, or failed to show. A reward may still come after that (some networks report it
    // late). An ad that was not ready shows nothing and calls neither.
    virtual void ShowRewardedVideoWithClose(RewardUserDelegate _delegate, RewardUserDelegate leftScreen) = 0;
    virtual void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) = 0;

    void ShowSbanner(BannerPosition pos) { ShowSmallBanner(pos); }
    void ShowMbanner(BannerPosition pos) { ShowMediumBanner(pos); }
    void hideSmallBanner() { HideSmallBannerEvent(); }
    void HideSmallAdaptiveBanner() { HideSmallAdaptiveBannerEvent(); }
    void hideMediumBanner() { HideMediumBannerEvent(); }

    // Back to the process-start values (tests only).
    static void resetStatusesForTests();
};

}  // namespace fh
