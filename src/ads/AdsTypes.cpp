// Registration of the ads subsystem's types and script commands.
#include "ads/AdsTypes.h"

#include "ads/Constantss.h"
#include "ads/MediationHandler.h"
#include "ads/MediumBannerHandler.h"
#include "ads/ShowAd.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

namespace {

// Scripts pass an optional text as the reward callback: it is logged when the reward is delivered.
RewardUserDelegate scriptDelegate(TextArgs args) {
    // An operation called without text still hands over a callable delegate; it simply logs
    // nothing.
    if (args.empty()) return [] {};
    // The text is copied and then captured by value, because the reward may be delivered after the
    // argument list is gone.
    std::string text = args[0];
    return [text] { Log::info(text); };
}

// Binds script names to MediationHandler members. Most entries pass a method pointer directly; the
// two rewarded operations go through lambdas, since a script can supply text but not a callback.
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
    t.op("ShowRewardedVideo", -1, [](M& m, TextArgs args, std::string& error) {
        // No argument or one is allowed. With more, the comma expression sets `error` and yields
        // false in a single return, and the show method is not called.
        if (args.size() > 1) return (error = "takes at most 1 argument (the text logged on reward)", false);
        m.ShowRewardedVideo(scriptDelegate(args));
        // Success here means only that the request was made. The logged text is the sign that the
        // reward was delivered.
        return true;
    });
    // Follows the same path as ShowRewardedVideo, so giving the two calls different texts tells
    // their rewards apart in the log.
    t.op("ShowRewardedInterstitialAd", -1, [](M& m, TextArgs args, std::string& error) {
        if (args.size() > 1) return (error = "takes at most 1 argument (the text logged on reward)", false);
        m.ShowRewardedInterstitialAd(scriptDelegate(args));
        return true;
    });
    t.op("ShowSbanner", &M::ShowSbanner);
    t.op("ShowMbanner", &M::ShowMbanner);
    t.op("hideSmallBanner", &M::hideSmallBanner);
    t.op("HideSmallAdaptiveBanner", &M::HideSmallAdaptiveBanner);
    t.op("hideMediumBanner", &M::hideMediumBanner);
}

}  // namespace

// Adds three component types and the static members of MediationHandler and Constantss. The names
// are strings that scripts depend on, so they must stay unchanged when a class or member is
// renamed.
void registerAdsTypes(Registry& r) {
    r.add<MediationHandler>("MediationHandler", describeMediationHandler);
    // One status per ad format, held in static members and therefore shared by all handlers. The
    // registry is given their addresses, so no instance is needed to reach them.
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
    // The property shows whether a handler is assigned at the time of reading, without handing out
    // the pointer.
    r.add<MediumBannerHandler>("MediumBannerHandler", [](TypeBuilder<MediumBannerHandler>& t) {
        t.property<bool>("hasHandler", [](MediumBannerHandler& m) { return m.mediationHandler != nullptr; });
    });
    // Gives the same answer for ShowAd, whose handler pointer is `ads_shows`.
    r.add<ShowAd>("ShowAd", [](TypeBuilder<ShowAd>& t) {
        t.property<bool>("hasHandler", [](ShowAd& s) { return s.ads_shows != nullptr; });
    });
}

// Registers no commands; the operations described above are how scripts drive the ads.
void registerAdsCommands(ScriptRunner&) {}

}  // namespace fh
