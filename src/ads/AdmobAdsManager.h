// The AdMob ad manager: the one implementation of MediationHandler, on the simulated ads SDK. It
// lives on an object of the start-up scene that survives every scene load.
//
// Threads: every SDK event reaches a Handle* method on the SDK's thread; those methods only queue a
// closure on the SDK's main-thread executor, so the format logic, the tier flags, the hooks and the
// statuses are only ever touched on the main thread. The rewarded interstitial's presentation
// handlers also write one line on the SDK thread before queueing.
//
// Waterfall: each format has three tiers (High, Medium, Low eCPM) with one flag set (the current
// tier) and two next-tier request hooks. A request subscribes the format's own load to the next
// tier's hook; a no fill moves the current tier down and invokes that hook, which requests again.
// The implementation is split by format: AdmobAdsManager.cpp (start-up, shared machinery),
// AdmobAdsManagerBanners.cpp, AdmobAdsManagerInterstitial.cpp, AdmobAdsManagerRewarded.cpp.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdPacing.h"
#include "ads/AdmobId.h"
#include "ads/MediationHandler.h"
#include "ads/RequestHook.h"
#include "ads/WaterfallTrack.h"
#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdTypes.h"

namespace fh {

namespace ads_sdk {
class AdsSdk;
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
}  // namespace ads_sdk

class AdmobAdsManager : public MediationHandler {
public:
    // The next-tier request hooks' callback types, one per hook.
    class MediumECPM : public RequestHook {};
    class LowECPM : public RequestHook {};
    class VideoMediumECPM : public RequestHook {};
    class VideoLowECPM : public RequestHook {};
    class SmallBannerMediumEcpm : public RequestHook {};
    class SmallBannerLowECPM : public RequestHook {};
    class SmallAdaptiveBannerMediumECPM : public RequestHook {};
    class SmallAdaptiveBannerLowECPM : public RequestHook {};
    class SmallSmartBannerMediumECPM : public RequestHook {};
    class SmallSmartBannerLowECPM : public RequestHook {};
    class MediumBannerMediumECPM : public RequestHook {};
    class MediumBannerLowECPM : public RequestHook {};
    class RewardVideoMediumEcpm : public RequestHook {};
    class RewardVideoLowEcpm : public RequestHook {};

    using Banner = std::shared_ptr<ads_sdk::BannerView>;
    using Interstitial = std::shared_ptr<ads_sdk::InterstitialAd>;
    using Rewarded = std::shared_ptr<ads_sdk::RewardedAd>;

    AdmobAdsManager();
    ~AdmobAdsManager() override;

    // ---- fields, in declared order
    static inline AdmobAdsManager* instance = nullptr;  // the most recently created manager
    bool enableTestAds = true;
    bool rewardedInterstitialLoaded = false;
    static inline RewardUserDelegate NotifyReward;
    AdmobId AndroidAdmob_ID, IosAndroid_ID, TestAdmob_ID;
    AdmobId ADMOB_ID;  // the set in use, chosen when the manager wakes

    Interstitial interstitial, interstitial2, interstitial3;
    static inline MediumECPM mediumECPM;
    static inline LowECPM lowEcpm;
    static inline bool Interstitial_High = true, Interstitial_Medium = false, Interstitial_Low = false;

    Interstitial videoAd, videoAd2, videoAd3;
    static inline VideoMediumECPM videomediumEcpm;
    static inline VideoLowECPM videoLowEcpm;
    static inline bool Video_High_Ecpm = true, Video_Medium_Ecpm = false, Video_Low_Ecpm = false;

    Banner SmallBanner_High_ECPM, SmallBanner_Medium_ECPM, SmallBanner_Low_ECPM;
    static inline SmallBannerLowECPM SmallBannerLowEcpm;
    static inline SmallBannerMediumEcpm SmallBannerMediumECPM;
    static inline bool SmallBanner_High_Ecpm = true, SmallBanner_Medium_Ecpm = false,
                       SmallBanner_LowEcpm = false;

    Banner SmallAdaptiveBannerhighEcpm, SmallAdaptiveBannerMediumEcpm, SmallAdaptiveBannerLowEcpm;
    static inline SmallAdaptiveBannerMediumECPM SmallAdaptivebannerMediumEcpm;
    static inline SmallAdaptiveBannerLowECPM SmallAdaptivebannerLowEcpm;
    static inline bool smallAdaptiveBanner_High_Ecpm = true, SmallAdaptiveBanner_Medium_Ecpm = false,
                       SmallAdaptiveBanner_Low_Ecpm = false;

    Banner SmallSmartBannerHighEcpm, SmallSmartBannermediumEcpm, SmallSmartBannerLowEcpm;
    static inline SmallSmartBannerMediumECPM SmallsmartBannermediumEcpm;
    static inline SmallSmartBannerLowECPM SmallsmartBannerLowEcpm;
    static inline bool SmallSmartBanner_High_Ecpm = true, SmallSmartBanner_Medium_Ecpm = false,
                       SmallSmartBanner_Low_Ecpm = false;

    Banner MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;
    static inline MediumBannerLowECPM MediumbannerLowEcpm;
    static inline MediumBannerMediumECPM MediumbannerMediumEcpm;
    static inline bool MediumBanner_High_Ecpm = true, MediumBanner_Medium_Ecpm = false,
                       MediumBanner_Low_Ecpm = false;

    Rewarded rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm, rewardBasedVideoLowEcpm;
    static inline RewardVideoMediumEcpm RewardVideoMediumECPM;
    static inline RewardVideoLowEcpm RewardVideoLowECPM;
    static inline bool RewardVideo_High_ECPM = true, RewardVideo_Medium_Ecpm = false,
                       RewardVideo_Low_Ecpm = false;

    std::shared_ptr<ads_sdk::RewardedInterstitialAd> rewardedInterstitialAd;
    static inline bool isSmallBannerLoaded = false;
    bool isSmallAdaptiveBannerLoaded = false;
    bool isSmallSmartBannerLoaded = false;
    static inline bool isMediumBannerLoaded = false;
    bool isAdmobInitialized = false;  // "SDK ready"
    bool firstTime = false;
    static inline bool IsInitilized = false;
    bool removeAds = false;  // the stored "RemoveAds", read once when the manager wakes

    // ---- lifecycle: awake is "created" (device class, removeAds, id set); start runs Init
    void awake() override;
    void start() override;
    void onDestroy() override;
    // Walks again the waterfalls whose backoff wait is over.
    void update() override;

    // How often interstitials may show and how a waterfall that found nothing waits before its next
    // walk (data/settings.json's "adPacing"); all off unless set.
    AdPacing pacing;
    enum class WaterfallFormat {
        Interstitial,
        Video,
        Rewarded,
        RewardedInterstitial,
        SmallBanner,
        MediumBanner,
        AdaptiveBanner,
        SmartBanner
    };
    static constexpr int kWaterfallFormats = 8;
    const WaterfallTrack& track(WaterfallFormat f) const { return tracks_[static_cast<int>(f)]; }

    // ---- start-up
    void initAdmob();
    void Init();
    void MediationAdapterConsent(std::string AdapterClassname);
    void CreateAdsObjects();

    // ---- the mediation interface
    bool IsRewardedAdReady() override;
    bool IsRewardedInterstitialAdReady() override;
    bool IsMediumBannerReady() override;
    bool IsSmallBannerReady() override;
    bool IsSmallAdaptiveBannerReady() override;
    bool IsSmallSmartBannerReady() override;
    bool IsVideoAdReady() override;
    bool IsInterstitialAdReady() override;
    void LoadSmallBanner() override;
    void LoadMediumBanner() override;
    void LoadSmallAdaptiveBanner() override;
    void LoadInterstitial() override;
    void LoadVideo() override;
    void LoadRewardedVideo() override;
    void ShowInterstitial() override;
    void ShowVideo() override;
    void ShowSmallBanner(BannerPosition pos) override;
    void ShowSmallAdaptiveBanner(BannerPosition pos) override;
    void ShowSmallSmartBanner(BannerPosition pos) override;
    void ShowMediumBanner(BannerPosition pos) override;
    void HideSmallBannerEvent() override;
    void HideSmallAdaptiveBannerEvent() override;
    void HideSmallSmartBannerEvent() override;
    void HideMediumBannerEvent() override;
    void ShowRewardedVideo(RewardUserDelegate _delegate) override;
    void ShowRewardedVideoWithClose(RewardUserDelegate _delegate, RewardUserDelegate leftScreen) override;
    void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override;

    // ---- the manager's own operations
    void LoadSmallSmartBanner();
    void DestroySmallAdaptiveBannerEvent();
    void LoadRewardedInterstitialBY();
    void ShowRewardedVideoBtnEvent();
    void EventGiveReward();
    // Main thread (handed over from the SDK's completion).
    void adLoadCallback(std::shared_ptr<ads_sdk::RewardedInterstitialAd> ad,
                        std::optional<ads_sdk::LoadAdError> error);
    void userEarnedRewardCallback(const ads_sdk::Reward& reward);

    // ---- handler attachment (each binds an object's events once; see bindOnce)
    void BindSmallBannerEvents();
    void BindSmallBannerEvents2();
    void BindSmallBannerEvents3();
    void BindMediumBannerEvents();
    void BindMediumBannerEvents2();
    void BindMediumBannerEvents3();
    void BindSmallAdaptiveBannerEvents();
    void BindSmallAdaptiveBannerEvents2();
    void BindSmallAdaptiveBannerEvents3();
    void BindSmallSmartBannerEvents();
    void BindSmallSmartBannerEvents2();
    void BindSmallSmartBannerEvents3();
    void BindIntertitialEvents();
    void BindIntertitial2Events();
    void BindIntertitial3Events();
    void BindVideoEvents();
    void BindVideo2Events();
    void BindVideo3Events();
    void BindRewardedEvents();
    void BindRewardedEvents2();
    void BindRewardedEvents3();

    // ---- SDK-thread handlers: each only queues its work for the main thread
    using FailArgs = ads_sdk::AdFailedToLoadEventArgs;
    void SmallBanner_HandleOnAdLoaded();
    void SmallBanner_HandleOnAdFailedToLoad(const FailArgs& args);
    void SmallBanner_HandleOnAdOpened();
    void SmallBanner_HandleOnAdClosed();
    void SmallBanner_HandleOnAdLoaded2();
    void SmallBanner_HandleOnAdFailedToLoad2(const FailArgs& args);
    void SmallBanner_HandleOnAdOpened2();
    void SmallBanner_HandleOnAdClosed2();
    void SmallBanner_HandleOnAdLoaded3();
    void SmallBanner_HandleOnAdFailedToLoad3(const FailArgs& args);
    void SmallBanner_HandleOnAdOpened3();
    void SmallBanner_HandleOnAdClosed3();
    void MediumBanner_HandleOnAdLoaded();
    void MediumBanner_HandleOnAdFailedToLoad(const FailArgs& args);
    void MediumBanner_HandleOnAdOpened();
    void MediumBanner_HandleOnAdClosed();
    void MediumBanner_HandleOnAdLoaded2();
    void MediumBanner_HandleOnAdFailedToLoad2(const FailArgs& args);
    void MediumBanner_HandleOnAdOpened2();
    void MediumBanner_HandleOnAdClosed2();
    void MediumBanner_HandleOnAdLoaded3();
    void MediumBanner_HandleOnAdFailedToLoad3(const FailArgs& args);
    void MediumBanner_HandleOnAdOpened3();
    void MediumBanner_HandleOnAdClosed3();
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const FailArgs& args);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication(const ads_sdk::AdValueEventArgs& args);
    void HandleAdLoaded2();
    void HandleAdFailedToLoad2(const FailArgs& args);
    void HandleAdOpened2();
    void HandleAdClosed2();
    void HandleAdLeftApplication2(const ads_sdk::AdValueEventArgs& args);
    void HandleAdLoaded3();
    void HandleAdFailedToLoad3(const FailArgs& args);
    void HandleAdOpened3();
    void HandleAdClosed3();
    void HandleAdLeftApplication3(const ads_sdk::AdValueEventArgs& args);
    void SmartBanner_HandleAdLoaded();
    void SmartBanner_HandleAdFailedToLoad(const FailArgs& args);
    void SmartBanner_HandleAdOpened();
    void SmartBanner_HandleAdClosed();
    void SmartBanner_HandleAdLeftApplication(const ads_sdk::AdValueEventArgs& args);
    void SmartBanner_HandleAdLoaded2();
    void SmartBanner_HandleAdFailedToLoad2(const FailArgs& args);
    void SmartBanner_HandleAdOpened2();
    void SmartBanner_HandleAdClosed2();
    void SmartBanner_HandleAdLeftApplication2(const ads_sdk::AdValueEventArgs& args);
    void SmartBanner_HandleAdLoaded3();
    void SmartBanner_HandleAdFailedToLoad3(const FailArgs& args);
    void SmartBanner_HandleAdOpened3();
    void SmartBanner_HandleAdClosed3();
    void SmartBanner_HandleAdLeftApplication3(const ads_sdk::AdValueEventArgs& args);
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const FailArgs& args);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLoaded2();
    void HandleOnAdFailedToLoad2(const FailArgs& args);
    void HandleOnAdOpened2();
    void HandleOnAdClosed2();
    void HandleOnAdLoaded3();
    void HandleOnAdFailedToLoad3(const FailArgs& args);
    void HandleOnAdOpened3();
    void HandleOnAdClosed3();
    void Video_HandleOnAdLoaded();
    void Video_HandleOnAdFailedToLoad(const FailArgs& args);
    void Video_HandleOnAdOpened();
    void Video_HandleOnAdClosed();
    void Video_HandleOnAdLoaded2();
    void Video_HandleOnAdFailedToLoad2(const FailArgs& args);
    void Video_HandleOnAdOpened2();
    void Video_HandleOnAdClosed2();
    void Video_HandleOnAdLoaded3();
    void Video_HandleOnAdFailedToLoad3(const FailArgs& args);
    void Video_HandleOnAdOpened3();
    void Video_HandleOnAdClosed3();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const FailArgs& args);
    void HandleRewardBasedVideoOpened();
    void HandleRewardedAdFailedToShow(const ads_sdk::AdErrorEventArgs& args);
    void HandleRewardBasedVideoRewarded(const ads_sdk::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLoaded2();
    void HandleRewardBasedVideoFailedToLoad2(const FailArgs& args);
    void HandleRewardBasedVideoOpened2();
    void HandleRewardedAdFailedToShow2(const ads_sdk::AdErrorEventArgs& args);
    void HandleRewardBasedVideoRewarded2(const ads_sdk::Reward& reward);
    void HandleRewardBasedVideoClosed2();
    void HandleRewardBasedVideoLoaded3();
    void HandleRewardBasedVideoFailedToLoad3(const FailArgs& args);
    void HandleRewardBasedVideoOpened3();
    void HandleRewardedAdFailedToShow3(const ads_sdk::AdErrorEventArgs& args);
    void HandleRewardBasedVideoRewarded3(const ads_sdk::Reward& reward);
    void HandleRewardBasedVideoClosed3();
    void HandleAdFailedToPresent(const ads_sdk::AdErrorEventArgs& args);
    void HandleAdDidPresent();
    void HandleAdDidDismiss();
    void HandlePaidEvent(const ads_sdk::AdValueEventArgs& args);

    // Back to the process-start values of every class-wide field (tests only).
    static void resetForTests();

    enum class Tier { High = 0, Medium = 1, Low = 2 };
    enum class BannerKind { Small = 0, Medium = 1, Adaptive = 2, Smart = 3 };
    // The current tier of a banner format, for scripts and tests.
    std::optional<Tier> bannerTier(BannerKind kind) const;

private:
    // What an SDK-thread handler holds: the manager while it lives. The lock makes a handler that is
    // running finish before the manager's teardown goes on, and later ones find no manager.
    struct Relay {
        std::mutex mutex;
        AdmobAdsManager* manager = nullptr;
    };
    // What happened to one ad object: a banner, an interstitial or a rewarded video.
    enum class AdEventKind { Loaded, FailedToLoad, Opening, Closed, Paid };

    ads_sdk::AdsSdk& sdk() const { return *sdk_; }
    // Queues `work` for the main thread; it is dropped if the manager is gone by then. SDK thread.
    void post(std::function<void()> work);
    // Adds `handler` to an SDK event of one of the manager's ad objects.
    template <class Event, class... A>
    void attach(Event& event, void (AdmobAdsManager::*handler)(A...)) {
        event.add([relay = relay_, handler](A... args) {
            std::lock_guard lock(relay->mutex);
            if (relay->manager) (relay->manager->*handler)(args...);
        });
    }
    // True the first time an object is bound. An object is bound once however often it is
    // requested: the SDK keeps every binding, and a close delivered twice would replace the object
    // that the first delivery's request had just loaded.
    bool bindOnce(const std::shared_ptr<void>& object);
    RequestHook::Subscription subscription(const char* operation, void (AdmobAdsManager::*load)());
    bool online() const;
    bool storedInt(const std::string& key, int value) const;
    void resetShowing2XRewarded();

    // Banners (all four formats share one waterfall with per-format differences).
    Banner& bannerSlot(BannerKind kind, Tier tier);
    bool& bannerLoadedFlag(BannerKind kind);
    void bannerRequest(BannerKind kind);
    void bannerHandled(BannerKind kind, Tier tier, AdEventKind event, const std::string& failure = "");
    void bannerShow(BannerKind kind, BannerPosition pos);
    void bannerHide(BannerKind kind);
    void bindBanner(BannerKind kind, Tier tier);

    // Full-screen formats.
    Interstitial& interstitialSlot(Tier tier);
    Interstitial& videoSlot(Tier tier);
    Rewarded& rewardedSlot(Tier tier);
    void interstitialHandled(Tier tier, AdEventKind event, const std::string& failure = "");
    void videoHandled(Tier tier, AdEventKind event, const std::string& failure = "");
    void rewardedLoaded(Tier tier);
    void rewardedFailedToLoad(Tier tier, const std::string& failure);
    void rewardedOpened(Tier tier);
    void rewardedFailedToShow(Tier tier);
    void rewardedEarned(Tier tier);
    void rewardedClosed(Tier tier);
    void bindInterstitial(Tier tier);
    void bindVideo(Tier tier);
    void bindRewarded(Tier tier);
    void initializationComplete(const ads_sdk::InitializationStatus& status);

    // The rewarded ad that the latest show put on screen. Its reward pays once and it closes once,
    // whatever the SDK reports twice, late or never: SDKs in the field repeat the reward, report it
    // after the close, and deliver every event twice to a handler bound twice.
    struct RewardedShowing {
        Tier tier = Tier::High;
        bool opened = false, rewarded = false, closed = false;
    };
    RewardedShowing* showingAt(Tier tier);  // the showing when it is of that tier's ad
    void payReward(Tier tier, bool afterClose);
    void closeRewarded(Tier tier);
    struct InterstitialShowing {
        bool presented = false, dismissed = false;
    };

    WaterfallTrack& trackOf(WaterfallFormat f) { return tracks_[static_cast<int>(f)]; }
    double adClock() const;  // seconds of real time: waits and pacing go on while the game is paused
    // A no fill ended a whole walk: log it and, with the backoff on, when the next walk comes.
    void walkFailed(WaterfallFormat f, const char* tag);
    // Why no interstitial may show now, or nullptr.
    std::optional<std::string> interstitialPacedOut() const;

    ads_sdk::AdsSdk* sdk_ = nullptr;
    std::array<WaterfallTrack, kWaterfallFormats> tracks_;
    int interstitialsShown_ = 0;
    double lastInterstitialAt_ = -1;  // when the last one showed, then when it closed
    std::optional<RewardedShowing> rewardedShowing_;
    RewardUserDelegate rewardedLeftScreen_;  // told once when the rewarded ad on screen goes
    void tellRewardedLeftScreen();
    std::optional<InterstitialShowing> riShowing_;  // the rewarded interstitial's
    std::shared_ptr<Relay> relay_;
    std::shared_ptr<char> life_;  // closures hold it weakly: gone means the manager is gone
    std::vector<std::weak_ptr<void>> bound_;
};

}  // namespace fh
