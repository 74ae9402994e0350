// Registration of the ads subsystem's types and script commands.
#include "ads/AdsRegistration.h"

#include "ads/AdmobAdsManager.h"
#include "ads/AdsConstants.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenCalling.h"
#include "ads/Constantss.h"
#include "ads/KVT_AdIDs.h"
#include "ads/MediationHandler.h"
#include "ads/MediumBannerHandler.h"
#include "ads/MediumBannerHider.h"
#include "ads/ShowAd.h"
#include "ads/WaterfallOverlay.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

namespace {

// Scripts pass an optional preference key as the reward callback: each delivery logs
// "Reward callback: KEY" and adds 1 to the stored integer KEY, so `expect-pref KEY 1` shows that the
// callback ran exactly once.
RewardUserDelegate scriptDelegate(Component& c, TextArgs args) {
    // Without a key the result is a callback that does nothing, not an empty delegate, so it can
    // still be called when a reward arrives.
    if (args.empty()) return [] {};
    const std::string& key = args[0];
    App* app = &c.app();
    // The key is captured by value although `key` is a reference, so the callback does not depend
    // on the argument list after the script line has ended. The App is held as a plain pointer and
    // must outlive the callback; the component itself is not captured.
    return [app, key] {
        Log::info("Reward callback: " + key);
        // A key that was never stored counts as 0, so the first delivery stores 0 + 1 = 1 and a
        // second one stores 2. A wrong double delivery therefore shows up in the number.
        prefsFor(*app).setInt(key, prefsFor(*app).getInt(key, 0) + 1);
        prefsFor(*app).flush();
    };
}

// Makes a field whose text is the current number of subscriptions, worked out again at each read.
// The getter keeps a reference to the hook, so the hook must live as long as the registry entry;
// the callers here pass static members of AdmobAdsManager. A temporary would leave the reference
// dangling.
StaticFieldInfo readOnlyCount(const RequestHook& hook) {
    StaticFieldInfo f;
    f.kind = FieldKind::Number;
    f.get = [&hook] { return std::to_string(hook.size()); };
    // Returning false refuses the write whatever the text is, so a script cannot change a count.
    f.set = [](std::string_view) { return false; };
    return f;
}

// Wraps a question as a field: `get` runs at each read, so the answer is the state at that moment
// and not the one at registration. Writes are refused in the same way as in readOnlyCount.
StaticFieldInfo readOnlyBool(std::function<bool()> get) {
    StaticFieldInfo f;
    f.kind = FieldKind::Bool;
    f.get = [get] { return get() ? std::string("true") : std::string("false"); };
    f.set = [](std::string_view) { return false; };
    return f;
}

// Describes only what AdmobAdsManager has beyond MediationHandler: its own flags, the readiness
// answers and a few operations. The common load, show and hide operations are listed in
// describeMediationHandler, and registerAdsTypes gives that type's name when it adds this one.
void describeAdmobAdsManager(TypeBuilder<AdmobAdsManager>& t) {
    using A = AdmobAdsManager;
    t.field("enableTestAds", &A::enableTestAds);
    t.field("rewardedInterstitialLoaded", &A::rewardedInterstitialLoaded);
    t.field("isSmallAdaptiveBannerLoaded", &A::isSmallAdaptiveBannerLoaded);
    t.field("isSmallSmartBannerLoaded", &A::isSmallSmartBannerLoaded);
    t.field("isAdmobInitialized", &A::isAdmobInitialized);
    t.field("firstTime", &A::firstTime);
    t.field("removeAds", &A::removeAds);
    // The readiness answers, readable as fields by scripts.
    t.property<bool>("IsInterstitialAdReady", [](A& m) { return m.IsInterstitialAdReady(); });
    t.property<bool>("IsVideoAdReady", [](A& m) { return m.IsVideoAdReady(); });
    t.property<bool>("IsRewardedAdReady", [](A& m) { return m.IsRewardedAdReady(); });
    t.property<bool>("IsRewardedInterstitialAdReady", [](A& m) { return m.IsRewardedInterstitialAdReady(); });
    t.property<bool>("IsSmallBannerReady", [](A& m) { return m.IsSmallBannerReady(); });
    t.property<bool>("IsMediumBannerReady", [](A& m) { return m.IsMediumBannerReady(); });
    t.property<bool>("IsSmallAdaptiveBannerReady", [](A& m) { return m.IsSmallAdaptiveBannerReady(); });
    t.property<bool>("IsSmallSmartBannerReady", [](A& m) { return m.IsSmallSmartBannerReady(); });
    // These operations have no entry in describeMediationHandler. LoadSmallSmartBanner is among
    // them, although showing and hiding the smart banner are described there.
    t.op("LoadSmallSmartBanner", &A::LoadSmallSmartBanner);
    t.op("DestroySmallAdaptiveBannerEvent", &A::DestroySmallAdaptiveBannerEvent);
    t.op("LoadRewardedInterstitialBY", &A::LoadRewardedInterstitialBY);
    t.op("ShowRewardedVideoBtnEvent", &A::ShowRewardedVideoBtnEvent);
    t.op("EventGiveReward", &A::EventGiveReward);
    t.op("initAdmob", &A::initAdmob);
    t.op("CreateAdsObjects", &A::CreateAdsObjects);
}

// Registers static members, which belong to no instance and so get a full "Class.member" name
// instead of going through a TypeBuilder. Besides the manager's own flags and hooks it covers
// KVT_AdIDs, AdsConstants and AppOpenAdManager.
void registerManagerStatics(Registry& r) {
    using A = AdmobAdsManager;
    // A new flag needs one row here. The list type is written out because nested braces give the
    // compiler nothing to deduce the pair from. The text is the name scripts must use, so uneven
    // spellings such as "SmallBanner_LowEcpm" and "smallAdaptiveBanner_High_Ecpm" have to stay as
    // they are, or existing scripts lose the field.
    for (auto [name, flag] : std::initializer_list<std::pair<const char*, bool*>>{
             {"Interstitial_High", &A::Interstitial_High},
             {"Interstitial_Medium", &A::Interstitial_Medium},
             {"Interstitial_Low", &A::Interstitial_Low},
             {"Video_High_Ecpm", &A::Video_High_Ecpm},
             {"Video_Medium_Ecpm", &A::Video_Medium_Ecpm},
             {"Video_Low_Ecpm", &A::Video_Low_Ecpm},
             {"SmallBanner_High_Ecpm", &A::SmallBanner_High_Ecpm},
             {"SmallBanner_Medium_Ecpm", &A::SmallBanner_Medium_Ecpm},
             {"SmallBanner_LowEcpm", &A::SmallBanner_LowEcpm},
             {"smallAdaptiveBanner_High_Ecpm", &A::smallAdaptiveBanner_High_Ecpm},
             {"SmallAdaptiveBanner_Medium_Ecpm", &A::SmallAdaptiveBanner_Medium_Ecpm},
             {"SmallAdaptiveBanner_Low_Ecpm", &A::SmallAdaptiveBanner_Low_Ecpm},
             {"SmallSmartBanner_High_Ecpm", &A::SmallSmartBanner_High_Ecpm},
             {"SmallSmartBanner_Medium_Ecpm", &A::SmallSmartBanner_Medium_Ecpm},
             {"SmallSmartBanner_Low_Ecpm", &A::SmallSmartBanner_Low_Ecpm},
             {"MediumBanner_High_Ecpm", &A::MediumBanner_High_Ecpm},
             {"MediumBanner_Medium_Ecpm", &A::MediumBanner_Medium_Ecpm},
             {"MediumBanner_Low_Ecpm", &A::MediumBanner_Low_Ecpm},
             {"RewardVideo_High_ECPM", &A::RewardVideo_High_ECPM},
             {"RewardVideo_Medium_Ecpm", &A::RewardVideo_Medium_Ecpm},
             {"RewardVideo_Low_Ecpm", &A::RewardVideo_Low_Ecpm},
             {"isSmallBannerLoaded", &A::isSmallBannerLoaded},
             {"isMediumBannerLoaded", &A::isMediumBannerLoaded},
             {"IsInitilized", &A::IsInitilized},
         })
        r.staticField(std::string("AdmobAdsManager.") + name, flag);
    // A hook reads as the number of its subscriptions.
    for (auto [name, hook] : std::initializer_list<std::pair<const char*, const RequestHook*>>{
             {"mediumECPM", &A::mediumECPM},
             {"lowEcpm", &A::lowEcpm},
             {"videomediumEcpm", &A::videomediumEcpm},
             {"videoLowEcpm", &A::videoLowEcpm},
             {"SmallBannerMediumECPM", &A::SmallBannerMediumECPM},
             {"SmallBannerLowEcpm", &A::SmallBannerLowEcpm},
             {"SmallAdaptivebannerMediumEcpm", &A::SmallAdaptivebannerMediumEcpm},
             {"SmallAdaptivebannerLowEcpm", &A::SmallAdaptivebannerLowEcpm},
             {"SmallsmartBannermediumEcpm", &A::SmallsmartBannermediumEcpm},
             {"SmallsmartBannerLowEcpm", &A::SmallsmartBannerLowEcpm},
             {"MediumbannerMediumEcpm", &A::MediumbannerMediumEcpm},
             {"MediumbannerLowEcpm", &A::MediumbannerLowEcpm},
             {"RewardVideoMediumECPM", &A::RewardVideoMediumECPM},
             {"RewardVideoLowECPM", &A::RewardVideoLowECPM},
         })
        r.staticField(std::string("AdmobAdsManager.") + name, readOnlyCount(*hook));

    // The two link keys are registered one by one, apart from the flags below, whose list takes
    // nothing but pointers to bool.
    r.staticField("KVT_AdIDs.icon_linkKey", &KVT_AdIDs::icon_linkKey);
    r.staticField("KVT_AdIDs.fullinters_linkKey", &KVT_AdIDs::fullinters_linkKey);
    // Each row becomes a name with the class in front: "Check_Banner" is registered as
    // "KVT_AdIDs.Check_Banner". The registry gets the address of the flag itself, not a copy of
    // its value.
    for (auto [name, flag] : std::initializer_list<std::pair<const char*, bool*>>{
             {"Check_Banner", &KVT_AdIDs::Check_Banner},
             {"Check_FullScreen", &KVT_AdIDs::Check_FullScreen},
             {"Check_Native", &KVT_AdIDs::Check_Native},
             {"Check_Firebase", &KVT_AdIDs::Check_Firebase},
             {"checkAdIcon", &KVT_AdIDs::checkAdIcon},
             {"icon_firstload", &KVT_AdIDs::icon_firstload},
             {"fullinters_firstload", &KVT_AdIDs::fullinters_firstload},
             {"icon_iterate", &KVT_AdIDs::icon_iterate},
             {"fullinters_iterate", &KVT_AdIDs::fullinters_iterate},
             {"is_ParsingDone", &KVT_AdIDs::is_ParsingDone},
             {"Ads_Purchase", &KVT_AdIDs::Ads_Purchase},
         })
        r.staticField(std::string("KVT_AdIDs.") + name, flag);
    // These counters are 32-bit integers that start at 0 in each process.
    r.staticField("AdsConstants.firstiAdCounter", &AdsConstants::firstiAdCounter);
    r.staticField("AdsConstants.secondiAdCounter", &AdsConstants::secondiAdCounter);
    r.staticField("AdsConstants.firstrAdCounter", &AdsConstants::firstrAdCounter);
    r.staticField("AdsConstants.secondrAdCounter", &AdsConstants::secondrAdCounter);

    r.staticField("AppOpenAdManager.AD_UNIT_ID", &AppOpenAdManager::AD_UNIT_ID);
    // Instance() is called inside the lambda, so registration does not touch the app-open manager;
    // it is first reached when a script reads the field. The field is read-only because the answer
    // comes from a method and there is no variable to write to.
    r.staticField("AppOpenAdManager.IsAdAvailable",
                  readOnlyBool([] { return AppOpenAdManager::Instance().IsAdAvailable(); }));
    r.staticField("AppOpenAdManager.isShowingAd",
                  readOnlyBool([] { return AppOpenAdManager::Instance().isShowingAd(); }));
}

// Maps script names to MediationHandler members. Some names differ only slightly, such as
// HideSmallBannerEvent and hideSmallBanner, and stand for separate methods, so neither can replace
// the other in a script.
void describeMediationHandler(TypeBuilder<MediationHandler>& t) {
    using M = MediationHandler;
    t.field("AdTypes", &M::AdTypes);
    t.op("IsRewardedAdReady", &M::IsRewardedAdReady);
    t.op("IsRewardedInterstitialAdReady", &M::IsRewardedInterstitialAdReady);
    t.op("IsMediumBannerReady", &M::IsMediumBannerReady);
    t.op("IsSmallBannerReady", &M::IsSmallBannerReady);
    t.op("IsSmallAdaptiveBannerReady", &M::IsSmallAdaptiveBannerReady);
    t.op("IsSmallSmartBannerReady", &M::IsSmallSmartBannerReady);
    t.op("IsVideoAdReady", &M::IsVideoAdReady);
    t.op("IsInterstitialAdReady", &M::IsInterstitialAdReady);
    t.op("LoadSmallBanner", &M::LoadSmallBanner);
    t.op("LoadMediumBanner", &M::LoadMediumBanner);
    t.op("LoadSmallAdaptiveBanner", &M::LoadSmallAdaptiveBanner);
    t.op("LoadInterstitial", &M::LoadInterstitial);
    t.op("LoadVideo", &M::LoadVideo);
    t.op("LoadRewardedVideo", &M::LoadRewardedVideo);
    t.op("ShowInterstitial", &M::ShowInterstitial);
    t.op("ShowVideo", &M::ShowVideo);
    t.op("ShowSmallBanner", &M::ShowSmallBanner);
    t.op("ShowSmallAdaptiveBanner", &M::ShowSmallAdaptiveBanner);
    t.op("ShowSmallSmartBanner", &M::ShowSmallSmartBanner);
    t.op("ShowMediumBanner", &M::ShowMediumBanner);
    t.op("HideSmallBannerEvent", &M::HideSmallBannerEvent);
    t.op("HideSmallAdaptiveBannerEvent", &M::HideSmallAdaptiveBannerEvent);
    t.op("HideSmallSmartBannerEvent", &M::HideSmallSmartBannerEvent);
    t.op("HideMediumBannerEvent", &M::HideMediumBannerEvent);
    // The two rewarded operations need a lambda because their methods take a callback, which a
    // script cannot write. The lambda turns the text argument into one through scriptDelegate.
    t.op("ShowRewardedVideo", -1, [](M& m, TextArgs args, std::string& error) {
        // None or one argument is accepted. With two, the comma expression fills `error` and then
        // yields false, so the operation fails before any ad is requested.
        if (args.size() > 1)
            return (error = "takes at most 1 argument (a preference key to count rewards)", false);
        m.ShowRewardedVideo(scriptDelegate(m, args));
        // True means that the arguments were accepted and the call was made. It does not tell
        // whether an ad appeared or a reward was given; the stored count shows that.
        return true;
    });
    // Works as ShowRewardedVideo does, with the same preference counting. Two calls given the same
    // key add to one count.
    t.op("ShowRewardedInterstitialAd", -1, [](M& m, TextArgs args, std::string& error) {
        if (args.size() > 1)
            return (error = "takes at most 1 argument (a preference key to count rewards)", false);
        m.ShowRewardedInterstitialAd(scriptDelegate(m, args));
        return true;
    });
    t.op("ShowSbanner", &M::ShowSbanner);
    t.op("ShowMbanner", &M::ShowMbanner);
    t.op("hideSmallBanner", &M::hideSmallBanner);
    t.op("HideSmallAdaptiveBanner", &M::HideSmallAdaptiveBanner);
    t.op("hideMediumBanner", &M::hideMediumBanner);
}

}  // namespace

// Adds each component type under the name scripts use, with a function that describes its members,
// and adds static members next to their type. These names are plain strings that the compiler does
// not check against the classes, so renaming a class leaves its script name unchanged.
void registerAdsTypes(Registry& r) {
    r.add<MediationHandler>("MediationHandler", describeMediationHandler);
    // The status values are static, so one value per format is shared by all handlers, and a
    // script reads it without naming an instance.
    r.staticField("MediationHandler.iAdStatus", &MediationHandler::iAdStatus);
    r.staticField("MediationHandler.smallBannerStatus", &MediationHandler::smallBannerStatus);
    r.staticField("MediationHandler.smallAdaptiveBannerStatus", &MediationHandler::smallAdaptiveBannerStatus);
    r.staticField("MediationHandler.smallSmartBannerStatus", &MediationHandler::smallSmartBannerStatus);
    r.staticField("MediationHandler.mediumBannerStatus", &MediationHandler::mediumBannerStatus);
    r.staticField("MediationHandler.vAdStatus", &MediationHandler::vAdStatus);
    r.staticField("MediationHandler.rAdStatus", &MediationHandler::rAdStatus);
    r.staticField("MediationHandler.riAdStatus", &MediationHandler::riAdStatus);
    r.staticField("Constantss.adsRemoteConfigStatus", &Constantss::adsRemoteConfigStatus);
    r.staticField("Constantss.isGamePaused", &Constantss::isGamePaused);
    r.staticField("Constantss.isAdPlaying", &Constantss::isAdPlaying);
    r.staticField("Constantss.showInterstitial", &Constantss::showInterstitial);
    // The third argument repeats the name under which MediationHandler was added above; the two
    // strings must stay the same.
    r.add<AdmobAdsManager>("AdmobAdsManager", describeAdmobAdsManager, "MediationHandler");
    registerManagerStatics(r);
    // Added without a describing function, so scripts get the type's name but no fields or
    // operations from here.
    r.add<AppOpenCalling>("AppOpenCalling");
    // Scripts see only whether the pointer is set, not the handler itself. The test runs at each
    // read, so the answer changes once a handler is assigned.
    r.add<MediumBannerHandler>("MediumBannerHandler", [](TypeBuilder<MediumBannerHandler>& t) {
        t.property<bool>("hasHandler", [](MediumBannerHandler& m) { return m.mediationHandler != nullptr; });
    });
    r.add<MediumBannerHider>("MediumBannerHider");
    r.add<WaterfallOverlay>("WaterfallOverlay", [](TypeBuilder<WaterfallOverlay>& t) {
        t.field("shown", &WaterfallOverlay::shown);
        t.op("toggle", &WaterfallOverlay::toggle);
        // Each format's line as the overlay draws it: `expect WaterfallOverlay.rad rad  High ...`.
        for (const WaterfallOverlay::Format& f : WaterfallOverlay::formats())
            t.property<std::string>(f.tag, [f](WaterfallOverlay& o) {
                // The manager is looked up at each read because it may not exist yet or may have
                // been replaced. Without one the property gives an empty text instead of following
                // a null pointer. The format is captured by value, so the getter does not rely on
                // the loop variable.
                const AdmobAdsManager* m = AdmobAdsManager::instance;
                return m ? WaterfallOverlay::describe(*m, f, o.app().time().realtimeSinceStartup())
                         : std::string();
            });
    });
    r.add<ShowAd>("ShowAd", [](TypeBuilder<ShowAd>& t) {
        // The same null test as for MediumBannerHandler, here on the `ads_shows` pointer.
        t.property<bool>("hasHandler", [](ShowAd& s) { return s.ads_shows != nullptr; });
    });
}

// Adds no commands of its own; scripts reach the ads through the fields and operations registered
// above.
void registerAdsCommands(ScriptRunner&) {}

}  // namespace fh
