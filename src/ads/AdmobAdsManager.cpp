// The ad manager's start-up and the machinery every format shares: the device decision, the id set,
// the SDK's initialisation and the consent step, the ad objects, the main-thread hand-off.
#include "ads/AdmobAdsManager.h"

#include <cstdio>
#include <exception>

#include "ads/AdmobGA_Helper.h"
#include "ads/AppOpenAdManager.h"
#include "ads/PreferenceManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/RewardedInterstitialAd.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh {

using ads_sdk::AdapterState;
using M = AdmobAdsManager;

// SDK callbacks hold the shared relay instead of the manager, so they can arrive after it is gone
// and find a null pointer. life_ is a token with no data of its own: queued work and hook
// subscriptions keep weak references to it and do nothing once it has expired.
AdmobAdsManager::AdmobAdsManager() : relay_(std::make_shared<Relay>()), life_(std::make_shared<char>(0)) {
    relay_->manager = this;
}

AdmobAdsManager::~AdmobAdsManager() {
    {
        // Taking the lock waits for a callback that is already inside the relay to finish with
        // this manager. Later callbacks see null.
        std::lock_guard lock(relay_->mutex);
        relay_->manager = nullptr;
    }
    // awake overwrites instance unconditionally, so a newer manager may already be there and must
    // not be cleared by an older one going away.
    if (instance == this) instance = nullptr;
}

void AdmobAdsManager::awake() {
    instance = this;
    app().keepAcrossLoads(gameObject());
    // Has to come before the alias and tier calls below, which go through sdk().
    sdk_ = &ads_sdk::sdkFor(app());

    removeAds = prefsFor(app()).getInt(PreferenceManager::RemoveAds, 0) == 1;

    if (deviceFor(app()).systemMemorySize() > 1024) {
        Log::info("QZ >> System Memory is greater than 1024, Showing Ads");
        AdTypes = AdType::Ad;
    } else {
        Log::info("QZ >> System Memory is less than or equal to 1024, Not Showing Ads");
        AdTypes = AdType::NoAd;
    }

    // The id set is chosen before the tables below are built from it, so aliases and tiers match
    // the units that will be requested.
    ADMOB_ID = enableTestAds ? TestAdmob_ID : AndroidAdmob_ID;

    // Ad plans and the on-screen labels name units by their field name; the labels show each unit's
    // tier as its field gives it.
    std::map<std::string, std::string> aliases;
    std::map<std::string, ads_sdk::AdTier> tiers;
    // Units with an empty id are left out of both tables. Aliases run from field name to unit id,
    // while tiers are keyed by the unit id itself, so if two fields share an id, the later field's
    // tier wins.
    for (const auto& [name, member, tier] : AdmobId::fields()) {
        if ((ADMOB_ID.*member).empty()) continue;
        aliases[name] = ADMOB_ID.*member;
        if (tier != ads_sdk::AdTier::None) tiers[ADMOB_ID.*member] = tier;
    }
    // This id lives in AppOpenAdManager, outside the id set walked above, so it is added by hand.
    if (!AppOpenAdManager::AD_UNIT_ID.empty()) aliases["AD_UNIT_ID"] = AppOpenAdManager::AD_UNIT_ID;
    sdk().setUnitAliases(std::move(aliases));
    sdk().setUnitTiers(std::move(tiers));
}

void AdmobAdsManager::start() {
    riAdStatus = AdLoadingStatus::NotLoaded;
    try {
        Init();
    } catch (const std::exception&) {
        // The start entry point drops start-up failures; initAdmob reports them.
    }
}

// Cuts off SDK completions as soon as the component is destroyed, ahead of the destructor, which
// clears the same pointer again without harm. Work already queued by post goes by life_ instead.
void AdmobAdsManager::onDestroy() {
    std::lock_guard lock(relay_->mutex);
    relay_->manager = nullptr;
}

// Restarts the walks whose backoff has run out. walkFailed records the wait in the format's track,
// and this asks each track whether it is over. With the backoff off, nothing is retried from here.
void AdmobAdsManager::update() {
    if (!pacing.backoffOn()) return;
    struct Retry {
        WaterfallFormat format;
        const char* tag;
        void (AdmobAdsManager::*load)();
    };
    static constexpr Retry retries[] = {
        {WaterfallFormat::Interstitial, "iad", &M::LoadInterstitial},
        {WaterfallFormat::Video, "vad", &M::LoadVideo},
        {WaterfallFormat::Rewarded, "rad", &M::LoadRewardedVideo},
        {WaterfallFormat::SmallBanner, "smallBanner", &M::LoadSmallBanner},
        {WaterfallFormat::MediumBanner, "mediumBanner", &M::LoadMediumBanner},
        {WaterfallFormat::AdaptiveBanner, "smallAdaptiveBanner", &M::LoadSmallAdaptiveBanner},
        {WaterfallFormat::SmartBanner, "smallSmartBanner", &M::LoadSmallSmartBanner},
    };
    // One reading serves the whole pass, so the formats are all judged against the same moment.
    const double now = adClock();
    for (const Retry& r : retries) {
        if (!trackOf(r.format).retryDue(now)) continue;
        Log::info(std::string("QZ >> Admob:") + r.tag + ":Retry");
        (this->*r.load)();
    }
}

// walkFailed and update must both use this clock, since a retry time recorded from one is compared
// with the time read by the other.
double AdmobAdsManager::adClock() const {
    return app().time().realtimeSinceStartup();
}

// The format's track works out the wait from the pacing settings. A wait of zero or less means no
// retry is planned, so nothing is logged.
void AdmobAdsManager::walkFailed(WaterfallFormat f, const char* tag) {
    const double wait = trackOf(f).walkFailed(adClock(), pacing);
    if (wait <= 0) return;
    char text[32];
    // %g drops trailing zeros: 20 s prints as "20" and 2.5 s as "2.5".
    std::snprintf(text, sizeof text, "%g", wait);
    Log::info(std::string("QZ >> Admob:") + tag + ":Backoff :: next walk in " + text + " s");
}

void AdmobAdsManager::initAdmob() {
    try {
        Init();
    } catch (const std::exception&) {
        Log::info("E_Admob_Initialization");
    }
}

void AdmobAdsManager::Init() {
    AdmobGA_Helper::GA_Log(AdmobGAEvents::Initializing);
    // The completion arrives on the SDK thread; everything it does runs on the main thread.
    sdk().initialize([relay = relay_](const ads_sdk::InitializationStatus& status) {
        // The lock is held across both the null check and the post, so the destructor cannot
        // finish in between. The status is captured by value because the queued work runs after
        // this callback has returned.
        std::lock_guard lock(relay->mutex);
        if (AdmobAdsManager* m = relay->manager) m->post([m, status] { m->initializationComplete(status); });
    });
    // The five seconds count from the request, not from its completion. If initialize throws, this
    // timer is never set.
    invoke("LoadRewardedInterstitialBY", 5.0, [this] { LoadRewardedInterstitialBY(); });
}

// Runs on the main thread, through post. Adapters that are not ready are only logged and counted,
// while each of the others goes to the consent step, which may start the first loads before this
// loop ends.
void AdmobAdsManager::initializationComplete(const ads_sdk::InitializationStatus& status) {
    Log::info("QZ >> Admob:Initialized");
    AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
    for (const auto& [className, adapter] : status.getAdapterStatusMap()) {
        if (adapter.initializationState == AdapterState::NotReady) {
            Log::info("QZ >> Adapter: " + adapter.description + " not ready.Name=" + className);
            AdmobGA_Helper::GA_Log(AdmobGAEvents::AdaptersNotInitialized);
        } else {
            Log::info("QZ >> Adapter: " + className + " is initialized.");
            MediationAdapterConsent(className);
        }
    }
    isAdmobInitialized = true;
}

void AdmobAdsManager::MediationAdapterConsent(std::string AdapterClassname) {
    // Only a class name containing "MobileAds" gets past this line, so other mediation adapters
    // that are ready do not create the ad objects again or repeat the loads.
    if (AdapterClassname.find("MobileAds") == std::string::npos) return;
    Log::info("QZ >> Admob consent is send");
    isAdmobInitialized = true;
    // The ad objects must exist before the interstitial load below. The rewarded objects are
    // created here too, but no rewarded load is started in this step.
    CreateAdsObjects();
    LoadInterstitial();
    LoadSmallAdaptiveBanner();
    LoadSmallBanner();
    LoadMediumBanner();
}

// Makes one object for each price tier of the interstitial and rewarded formats. Calling it again
// replaces the members with new objects.
void AdmobAdsManager::CreateAdsObjects() {
    interstitial = sdk().createInterstitial(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
    interstitial2 = sdk().createInterstitial(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
    interstitial3 = sdk().createInterstitial(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM);
    rewardBasedVideoHighEcpm = sdk().createRewarded(ADMOB_ID.ADMOB_REWARDED_AD_ID_High_ECPM);
    rewardBasedVideoMediumEcpm = sdk().createRewarded(ADMOB_ID.ADMOB_REWARDED_AD_ID_Medium_ECPM);
    rewardBasedVideoLowEcpm = sdk().createRewarded(ADMOB_ID.ADMOB_REWARDED_AD_ID_Low_ECPM);
}

// Queues work for the main thread and can be called from the SDK's thread. The token is checked
// when the work runs, not when it is queued, so work may capture a raw manager pointer: it is
// skipped if the manager has gone by then.
void AdmobAdsManager::post(std::function<void()> work) {
    std::weak_ptr<char> alive = life_;
    sdk().mainThread().enqueue([alive, work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

// Returns true only the first time it is given a particular object, so a caller can attach
// handlers once however often it loads. Null returns false.
bool AdmobAdsManager::bindOnce(const std::shared_ptr<void>& object) {
    if (!object) return false;
    // Entries are weak, so the list does not keep ads alive. Dropping expired ones first stops it
    // growing as ads are replaced.
    std::erase_if(bound_, [](const std::weak_ptr<void>& w) { return w.expired(); });
    // Comparing ownership rather than addresses needs no lock() on the weak pointer, and a new
    // object at a freed address is not mistaken for the old one.
    for (const auto& w : bound_)
        if (!w.owner_before(object) && !object.owner_before(w)) return false;
    bound_.push_back(object);
    return true;
}

RequestHook::Subscription AdmobAdsManager::subscription(const char* operation,
                                                        void (AdmobAdsManager::*load)()) {
    // The hooks are class-wide and outlive any one manager: a subscription left by a manager that is
    // gone does nothing.
    return {this, operation, [this, load, alive = std::weak_ptr<char>(life_)] {
                if (!alive.expired()) (this->*load)();
            }};
}

bool AdmobAdsManager::online() const {
    // Carrier data or a local network counts as online.
    const Device& d = deviceFor(app());
    return d.internetReachability() == Reachability::ReachableViaCarrierDataNetwork ||
           d.internetReachability() == Reachability::ReachableViaLocalAreaNetwork;
}

// A key that was never written reads as 0, so asking for the value 0 is also true when the key is
// missing.
bool AdmobAdsManager::storedInt(const std::string& key, int value) const {
    return prefsFor(app()).getInt(key, 0) == value;
}

// Writes and flushes only when the flag is set, so calls that find it already clear leave the
// store alone.
void AdmobAdsManager::resetShowing2XRewarded() {
    if (storedInt("Showing2XRewarded", 1)) {
        prefsFor(app()).setInt("Showing2XRewarded", 0);
        prefsFor(app()).flush();
    }
}

// These values are class-wide and outlive a manager, so one test's state would otherwise leak into
// the next. Afterwards each format has its high tier flag set and its medium and low flags clear,
// with no hooks subscribed.
void AdmobAdsManager::resetForTests() {
    instance = nullptr;
    NotifyReward = nullptr;
    for (RequestHook* h : std::initializer_list<RequestHook*>{
             &mediumECPM, &lowEcpm, &videomediumEcpm, &videoLowEcpm, &SmallBannerLowEcpm,
             &SmallBannerMediumECPM, &SmallAdaptivebannerMediumEcpm, &SmallAdaptivebannerLowEcpm,
             &SmallsmartBannermediumEcpm, &SmallsmartBannerLowEcpm, &MediumbannerLowEcpm,
             &MediumbannerMediumEcpm, &RewardVideoMediumECPM, &RewardVideoLowECPM})
        h->clear();
    for (bool* f :
         {&Interstitial_High, &Video_High_Ecpm, &SmallBanner_High_Ecpm, &smallAdaptiveBanner_High_Ecpm,
          &SmallSmartBanner_High_Ecpm, &MediumBanner_High_Ecpm, &RewardVideo_High_ECPM})
        *f = true;
    for (bool* f : {&Interstitial_Medium, &Interstitial_Low, &Video_Medium_Ecpm, &Video_Low_Ecpm,
                    &SmallBanner_Medium_Ecpm, &SmallBanner_LowEcpm, &SmallAdaptiveBanner_Medium_Ecpm,
                    &SmallAdaptiveBanner_Low_Ecpm, &SmallSmartBanner_Medium_Ecpm, &SmallSmartBanner_Low_Ecpm,
                    &MediumBanner_Medium_Ecpm, &MediumBanner_Low_Ecpm, &RewardVideo_Medium_Ecpm,
                    &RewardVideo_Low_Ecpm, &isSmallBannerLoaded, &isMediumBannerLoaded, &IsInitilized})
        *f = false;
    MediationHandler::resetStatusesForTests();
}

}  // namespace fh
