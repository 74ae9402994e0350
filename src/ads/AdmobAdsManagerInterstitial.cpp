// The ad manager's interstitial and interstitial-video waterfalls. The interstitial returns to High
// after every close and after a Low no fill, and requests again after every close; the video tier only
// ever moves down during a run.
#include <array>
#include <cstdio>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Constantss.h"
#include "ads/PreferenceManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"

namespace fh {

namespace {

using Tier = AdmobAdsManager::Tier;
using E = AdmobGAEvents;
using M = AdmobAdsManager;

// The static flags in High, Medium, Low order. The helpers below index this array with
// static_cast<int>(Tier), so the order here must match the numeric values of Tier. Pointers are
// returned, not copies, so a write through the array changes the manager's own flags.
std::array<bool*, 3> interstitialFlags() {
    return {&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low};
}
// The video waterfall's counterpart, in the same tier order. The two sets of flags are separate,
// so one format can sit at Low while the other is still at High.
std::array<bool*, 3> videoFlags() {
    return {&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm};
}

// The highest tier whose flag is set wins: flags {false, true, true} give Medium. With all three
// clear the result is nullopt, which the load and show methods treat as nothing to do.
std::optional<Tier> current(const std::array<bool*, 3>& f) {
    for (int i = 0; i < 3; ++i)
        if (*f[i]) return static_cast<Tier>(i);
    return std::nullopt;
}
// Looks at the flag of this tier alone, so it can be true for a tier that current() would not pick
// when more than one flag is set.
bool isCurrent(const std::array<bool*, 3>& f, Tier t) {
    return *f[static_cast<int>(t)];
}
// Writes all three flags, leaving exactly one set. For Tier::Low the result is {false, false,
// true}, whatever they held before.
void makeCurrent(const std::array<bool*, 3>& f, Tier t) {
    for (int i = 0; i < 3; ++i)
        *f[i] = i == static_cast<int>(t);
}

// The slot may hold no object yet, so it is tested before isLoaded() is called on it.
bool loaded(const AdmobAdsManager::Interstitial& ad) {
    return ad && ad->isLoaded();
}

}  // namespace

// Returns the slot by reference, because the Closed handling assigns a new object into it.
AdmobAdsManager::Interstitial& AdmobAdsManager::interstitialSlot(Tier tier) {
    return tier == Tier::High ? interstitial : tier == Tier::Medium ? interstitial2 : interstitial3;
}
// By reference as well: LoadVideo and the Closed handling both put new objects into the slot.
AdmobAdsManager::Interstitial& AdmobAdsManager::videoSlot(Tier tier) {
    return tier == Tier::High ? videoAd : tier == Tier::Medium ? videoAd2 : videoAd3;
}

// ---- interstitial

bool AdmobAdsManager::IsInterstitialAdReady() {
    // Picks the tier by the same High-first rule as current(), except that with no flag set it
    // falls through to Low instead of giving nothing.
    const Tier t = Interstitial_High ? Tier::High : Interstitial_Medium ? Tier::Medium : Tier::Low;
    return loaded(interstitialSlot(t));
}

// Requests one ad, at the current tier. It is both the entry point for callers and the callback
// that the waterfall events run after a no fill, so one call can lead to up to three requests:
// High fails, the flags move to Medium, the event calls this again, and likewise for Low.
void AdmobAdsManager::LoadInterstitial() {
    // Readiness is checked for the current tier, and the Loading status keeps a second request
    // from starting while one is pending. Handlers that want a new request must therefore change
    // iAdStatus before they call back into this method.
    if (!isAdmobInitialized || IsInterstitialAdReady() || iAdStatus == AdLoadingStatus::Loading ||
        !PreferenceManager::GetAdsStatus() || AdTypes == AdType::NoAd)
        return;
    if (!online()) return;
    // Read afresh on each call, since a failure handler moves the flags just before it invokes the
    // next step.
    auto tier = current(interstitialFlags());
    // No object at this tier: the AdMob adapter never reported ready, so nothing can be requested.
    if (!tier || !interstitialSlot(*tier)) return;
    if (trackOf(WaterfallFormat::Interstitial).waiting(adClock())) return;  // the backoff's retry walks
    switch (*tier) {
        case Tier::High:
            Log::info("QZ >> Admob:iad:LoadRequest_H_Ecpm");
            // Subscribes this method to the event that a High no fill invokes; that is what
            // carries the waterfall on to Medium. The subscription has to exist before the request
            // goes out, as the failure handler does nothing further when the event is empty.
            mediumECPM.add(subscription("LoadInterstitial", &M::LoadInterstitial));
            AdmobGA_Helper::GA_Log(E::LoadInterstitialHighAd);
            BindIntertitialEvents();
            break;
        case Tier::Medium:
            Log::info("QZ >> Admob:iad:LoadRequest_M_Ecpm");
            // The same link one step down: a Medium no fill invokes lowEcpm, which comes back here
            // with Low current.
            lowEcpm.add(subscription("LoadInterstitial", &M::LoadInterstitial));
            AdmobGA_Helper::GA_Log(E::LoadInterstitialMediumAd);
            BindIntertitial2Events();
            break;
        // Low is the last tier, so there is no next step to subscribe. Its failure is handled by
        // walkFailed instead.
        case Tier::Low:
            Log::info("QZ >> Admob:iad:LoadRequest_L_Ecpm");
            AdmobGA_Helper::GA_Log(E::LoadInterstitialLowAd);
            BindIntertitial3Events();
            break;
    }
    // The format's track is told of the request here and of its outcome, filled or noFill, in
    // interstitialHandled. The waiting() check above consults the same track.
    trackOf(WaterfallFormat::Interstitial).requested(adClock());
    interstitialSlot(*tier)->loadAd(ads_sdk::AdRequest{});
    iAdStatus = AdLoadingStatus::Loading;
}

// Shows the current tier's ad if it is loaded and the pacing allows it. The show call is logged
// before either check, so the ShowCall events also count attempts that put nothing on screen. It
// does not start a load when no ad is ready.
void AdmobAdsManager::ShowInterstitial() {
    if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized || AdTypes == AdType::NoAd) return;
    auto tier = current(interstitialFlags());
    if (!tier) return;
    static constexpr std::array<const char*, 3> showLines{"QZ >> Admob:iad:ShowCall_H_Ecpm",
                                                          "QZ >> Admob:iad:ShowCall_M_Ecmp",
                                                          "QZ >> Admob:iad:ShowCall_L_Ecmp"};
    static constexpr std::array<E, 3> showCodes{E::ShowInterstitialAdHigh, E::ShowInterstitialAdMedium,
                                                E::ShowInterstitialAdLow};
    // Index into the per-tier tables of log lines and event codes, each of which is laid out High,
    // Medium, Low.
    const int t = static_cast<int>(*tier);
    if (online()) {
        Log::info(showLines[t]);
        AdmobGA_Helper::GA_Log(showCodes[t]);
    } else {
        // Being offline does not stop the show of an ad already loaded.
        Log::info("QZ >> Admob:iad:ShowCall:Offline");
        AdmobGA_Helper::GA_Log(E::InterstialOffline);
    }
    Interstitial& ad = interstitialSlot(*tier);
    // Checked before pacing, so a Paced line in the log means that a loaded ad was held back.
    if (!loaded(ad)) return;
    // Paced out: the loaded ad waits for a later moment.
    if (auto why = interstitialPacedOut()) {
        Log::info("QZ >> Admob:iad:Paced :: " + *why);
        return;
    }
    static constexpr std::array<const char*, 3> willLines{
        "QZ >> Admob:iad:WillDisplay", "QZ >> Admob:iad:WillDisplay_M_Ecpm", "QZ >> Admob:iad:WillDisplay"};
    static constexpr std::array<E, 3> willCodes{E::InterstitialAdWillDisplayHigh,
                                                E::InterstitialAdWillDisplayMedium,
                                                E::InterstitialAdWillDisplayLow};
    Log::info(willLines[t]);
    AdmobGA_Helper::GA_Log(willCodes[t]);
    ad->show();
    // Counted when show() is called, not when the SDK reports the ad open. The per-launch cap in
    // interstitialPacedOut compares against this number.
    ++interstitialsShown_;
    // A first stamp, which the Closed event replaces. With a 30 second gap, an ad shown at 100 and
    // closed at 125 holds the next one back until 155 rather than 130.
    lastInterstitialAt_ = adClock();
}

// Returns the reason an interstitial must wait, as text for the log, or nullopt when it may be
// shown. It changes no state, so asking does not use up an allowance.
std::optional<std::string> AdmobAdsManager::interstitialPacedOut() const {
    // A cap of zero or less turns this limit off. With a cap of 3, the shows at counts 0, 1 and 2
    // pass; at 3 the answer is "3 shown, the most for one launch".
    if (pacing.interstitialsPerLaunch > 0 && interstitialsShown_ >= pacing.interstitialsPerLaunch)
        return std::to_string(interstitialsShown_) + " shown, the most for one launch";
    // A gap of zero or less turns this limit off, and a negative lastInterstitialAt_ means there
    // is no earlier ad to measure from, so the first show is not delayed.
    if (pacing.interstitialMinSeconds > 0 && lastInterstitialAt_ >= 0) {
        const double since = adClock() - lastInterstitialAt_;
        // Strictly less, so a show exactly at the gap passes. With a gap of 30 and the last stamp
        // at 100, a call at 112.5 gives "12.5 s since the last, 30 s apart", while a call at 130
        // falls through to nullopt.
        if (since < pacing.interstitialMinSeconds) {
            char text[96];
            // snprintf is bounded by the buffer's size, so an unusually long number would be cut
            // short in the log text rather than overrun it.
            std::snprintf(text, sizeof text, "%.1f s since the last, %g s apart", since,
                          pacing.interstitialMinSeconds);
            return std::string(text);
        }
    }
    return std::nullopt;
}

// The single state machine behind the twelve interstitial handlers' posts: the tier says which
// slot reported, the event what happened. It updates iAdStatus, the tier flags and the format's
// track, and drives the next request. The failure text is used by FailedToLoad alone.
void AdmobAdsManager::interstitialHandled(Tier tier, AdEventKind event, const std::string& failure) {
    const auto flags = interstitialFlags();
    // Taken once, before any branch moves the flags. A tier that is no longer current can still
    // report late, and the branches use this to keep such a report from disturbing the waterfall.
    const bool cur = isCurrent(flags, tier);
    const int t = static_cast<int>(tier);
    switch (event) {
        case AdEventKind::Loaded: {
            if (!cur) return;
            static constexpr std::array<const char*, 3> lines{"QZ >> Admob:iad:Loaded_H_Ecpm",
                                                              "QZ >> Admob:iad:Loaded_M_Ecpm",
                                                              "QZ >> Admob:iad:Loaded_L_Ecpm"};
            static constexpr std::array<E, 3> codes{
                E::InterstitialAdLoadedHigh, E::InterstitialAdLoadedMedium, E::InterstitialAdLoadedLow};
            // Set together with the track, so that the status and the backoff bookkeeping agree on
            // the outcome.
            iAdStatus = AdLoadingStatus::Loaded;
            trackOf(WaterfallFormat::Interstitial).filled(adClock());
            Log::info(lines[t]);
            AdmobGA_Helper::GA_Log(codes[t]);
            // The waterfall stops at a fill, so the link to the next tier, added when this tier
            // was requested, is taken off again. Low has no link to remove.
            if (tier == Tier::High) mediumECPM.remove(this, "LoadInterstitial");
            if (tier == Tier::Medium) lowEcpm.remove(this, "LoadInterstitial");
            // This tier's flag is already set, given the check at the top of the case; the call
            // clears the other two, so that current() and isCurrent() agree on one tier.
            makeCurrent(flags, tier);
            // IsInitilized is raised after a fill when the stored RemoveAds value is 0; any other
            // value leaves it as it was.
            if (!storedInt(PreferenceManager::RemoveAds, 1)) IsInitilized = true;
            break;
        }
        case AdEventKind::FailedToLoad: {
            // A late failure from a tier already left must not move the flags again or count as a
            // no fill of the tier now being requested.
            if (!cur) return;
            static constexpr std::array<const char*, 3> lines{
                "QZ >> Admob:iad:NoInventory_H_Ecpm :: ", "QZ >> Admob:iad:NoInventory_M_Ecpm :: ",
                "QZ >> Admob:iad:NoInventory_L_Ecpm :: "};
            static constexpr std::array<E, 3> codes{E::InterstitialAdNoInventoryHigh,
                                                    E::InterstitialAdNoInventoryMedium,
                                                    E::InterstitialAdNoInventorylow};
            // The status has to leave Loading before the event is invoked below, because
            // LoadInterstitial returns at once while it reads Loading.
            iAdStatus = AdLoadingStatus::NoInventory;
            trackOf(WaterfallFormat::Interstitial).noFill(adClock(), failure);
            Log::info(lines[t] + failure);
            AdmobGA_Helper::GA_Log(codes[t]);
            if (tier == Tier::High) {
                // The flags move before the event is invoked, since LoadInterstitial reads them to
                // choose its tier. Low's flag is not written here, but current() finds Medium
                // first either way.
                Interstitial_High = false;
                Interstitial_Medium = true;
                // Runs LoadInterstitial again, now with Medium current. With no subscriber the
                // walk stops here, leaving Medium current for the next call.
                if (!mediumECPM.empty()) mediumECPM.invoke();
            } else if (tier == Tier::Medium) {
                makeCurrent(flags, Tier::Low);
                if (!lowEcpm.empty()) lowEcpm.invoke();
            } else {
                // The whole waterfall came back empty. High is made current before walkFailed, so
                // that a later request starts at the top again.
                makeCurrent(flags, Tier::High);
                walkFailed(WaterfallFormat::Interstitial, "iad");
            }
            break;
        }
        case AdEventKind::Opening: {
            // An ad on screen has been used up, so the status no longer says Loaded. This and
            // isAdPlaying are set for whichever tier opened, before the check of the current tier.
            iAdStatus = AdLoadingStatus::NotLoaded;
            Constantss::isAdPlaying = true;
            if (tier == Tier::High && cur) {
                AdmobGA_Helper::GA_Log(E::InterstitialAdDisplayedHigh);
                Log::info("QZ >> Admob:iad:Displayed_H_Ecpm");
                // Removes the link to the next tier here too, in case it is still subscribed when
                // the ad opens.
                mediumECPM.remove(this, "LoadInterstitial");
            } else if (tier == Tier::Medium && cur) {
                AdmobGA_Helper::GA_Log(E::InterstitialAdDisplayedMedium);
                Log::info("QZ >> Admob:iad:Displayed_M_Ecpm");
                lowEcpm.remove(this, "LoadInterstitial");
            } else if (tier == Tier::Low) {
                AdmobGA_Helper::GA_Log(E::InterstitialAdDisplayedLow);
                Log::info("QZ >> Admob:iad:Displayed_L_Ecpm");
            }
            break;
        }
        case AdEventKind::Closed: {
            static constexpr std::array<E, 3> codes{E::InterstitialAdClosed_High_ECPM,
                                                    E::InterstitialAdClosed_Medium_ECPM,
                                                    E::InterstitialAdClosed_Low_ECPM};
            static constexpr std::array<const char*, 3> lines{"QZ >> Admob:iad:Closed_H_Ecpm",
                                                              "QZ >> Admob:iad:Closed_M_Ecpm",
                                                              "QZ >> Admob:iad:Closed_L_Ecpm"};
            // Pointers to members of AdmobId, one per tier, so that ADMOB_ID.*ids[t] reads the ad
            // unit id of the tier that closed.
            const std::array<std::string AdmobId::*, 3> ids{&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
                                                            &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
                                                            &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM};
            AdmobGA_Helper::GA_Log(codes[t]);
            Constantss::isAdPlaying = false;
            iAdStatus = AdLoadingStatus::NotLoaded;
            lastInterstitialAt_ = adClock();  // the minimum gap runs from the end of the ad
            // The slot and the flags are touched if this tier is still current. The status, the
            // gap stamp above and the request below apply to a close from any tier.
            if (cur) {
                if (tier == Tier::Medium) lowEcpm.remove(this, "LoadInterstitial");
                Interstitial& slot = interstitialSlot(tier);
                // The shown object is destroyed before the assignment drops it from the slot, and
                // a new one is made with the same tier's id.
                if (slot) slot->destroy();
                // The replacement has no handlers yet; the request below binds them.
                slot = sdk().createInterstitial(ADMOB_ID.*ids[t]);
                if (tier == Tier::High) mediumECPM.remove(this, "LoadInterstitial");
                // Must come before LoadInterstitial below, which reads the flags. After a Medium
                // ad closes, the Medium slot holds a fresh object but the next request goes to
                // High.
                makeCurrent(flags, Tier::High);
                Log::info(lines[t]);
            }
            LoadInterstitial();
            break;
        }
        case AdEventKind::Paid:
            break;
    }
}

// Attaches one tier's handlers to the ad object in its slot. The slot must hold an object, because
// ad is dereferenced; LoadInterstitial returns earlier when it does not.
void AdmobAdsManager::bindInterstitial(Tier tier) {
    // One row per tier, with the columns loaded, opened, closed. Each tier needs its own methods
    // because the handlers take no tier argument: the method that runs is what identifies the
    // slot.
    static constexpr std::array<std::array<void (AdmobAdsManager::*)(), 4>, 3> zeroArg{{
        {&M::HandleOnAdLoaded, &M::HandleOnAdOpened, &M::HandleOnAdClosed, nullptr},
        {&M::HandleOnAdLoaded2, &M::HandleOnAdOpened2, &M::HandleOnAdClosed2, nullptr},
        {&M::HandleOnAdLoaded3, &M::HandleOnAdOpened3, &M::HandleOnAdClosed3, nullptr},
    }};
    static constexpr std::array<void (AdmobAdsManager::*)(const FailArgs&), 3> failed{
        &M::HandleOnAdFailedToLoad, &M::HandleOnAdFailedToLoad2, &M::HandleOnAdFailedToLoad3};
    Interstitial& ad = interstitialSlot(tier);
    // LoadInterstitial comes through here on each request, while an object stays in its slot
    // across requests. When bindOnce answers false, nothing is attached, which keeps one event
    // from being handled twice.
    if (!bindOnce(ad)) return;
    const int t = static_cast<int>(tier);
    attach(ad->onAdLoaded, zeroArg[t][0]);
    attach(ad->onAdFailedToLoad, failed[t]);
    attach(ad->onAdOpening, zeroArg[t][1]);
    attach(ad->onAdClosed, zeroArg[t][2]);
}

void AdmobAdsManager::BindIntertitialEvents() {
    bindInterstitial(Tier::High);
}
void AdmobAdsManager::BindIntertitial2Events() {
    bindInterstitial(Tier::Medium);
}
void AdmobAdsManager::BindIntertitial3Events() {
    bindInterstitial(Tier::Low);
}

// ---- interstitial video

bool AdmobAdsManager::IsVideoAdReady() {
    // The same fallback as for the interstitial: with no video flag set, the Low slot is asked.
    const Tier t = Video_High_Ecpm ? Tier::High : Video_Medium_Ecpm ? Tier::Medium : Tier::Low;
    return loaded(videoSlot(t));
}

// Requests one video ad at the current tier and, like LoadInterstitial, is called again through
// the events as tiers fail. It differs in creating the slot's object on demand and in also
// stopping when adsRemoteConfigStatus is "0".
void AdmobAdsManager::LoadVideo() {
    if (!isAdmobInitialized || IsVideoAdReady() || vAdStatus == AdLoadingStatus::Loading ||
        !PreferenceManager::GetAdsStatus() || Constantss::adsRemoteConfigStatus == "0" ||
        AdTypes == AdType::NoAd)
        return;
    if (!online()) return;
    auto tier = current(videoFlags());
    if (!tier) return;
    const int t = static_cast<int>(*tier);
    // The video objects are made by the first request of their tier.
    const std::array<std::string AdmobId::*, 3> ids{&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM,
                                                    &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
                                                    &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM};
    // Checked before the slot is filled, so a call during the backoff creates no ad object.
    if (trackOf(WaterfallFormat::Video).waiting(adClock())) return;
    // Bound as a reference, so the object created on the next line lands in the manager's slot and
    // is there for the Bind call in the switch.
    Interstitial& slot = videoSlot(*tier);
    if (!slot) slot = sdk().createInterstitial(ADMOB_ID.*ids[t]);
    switch (*tier) {
        case Tier::High:
            Log::info("QZ >> Admob:vad:LoadRequest_H_ECPM");
            // Links a High no fill to another LoadVideo call at Medium. As with the interstitial,
            // the link is made before the request is sent.
            videomediumEcpm.add(subscription("LoadVideo", &M::LoadVideo));
            AdmobGA_Helper::GA_Log(E::LoadVideoAd_High_ECPM);
            BindVideoEvents();
            break;
        case Tier::Medium:
            Log::info("QZ >> Admob:vad:LoadRequest_M_ECPM");
            videoLowEcpm.add(subscription("LoadVideo", &M::LoadVideo));
            AdmobGA_Helper::GA_Log(E::LoadVideoAd_Medium_ECPM);
            BindVideo2Events();
            break;
        case Tier::Low:
            Log::info("QZ >> Admob:vad:LoadRequest_L_ECPM");
            AdmobGA_Helper::GA_Log(E::LoadVideoAd_Low_ECPM);
            BindVideo3Events();
            break;
    }
    trackOf(WaterfallFormat::Video).requested(adClock());
    slot->loadAd(ads_sdk::AdRequest{});
    // Blocks further LoadVideo calls until an event handled in videoHandled changes the status.
    vAdStatus = AdLoadingStatus::Loading;
}

// Shows the current tier's video if it is loaded. It neither reads nor updates the interstitial
// pacing, so a video does not count towards the per-launch cap or restart the minimum gap.
void AdmobAdsManager::ShowVideo() {
    if (AdTypes == AdType::NoAd) return;
    auto tier = current(videoFlags());
    if (!tier) return;
    static constexpr std::array<const char*, 3> showLines{"QZ >> Admob:vad:ShowCall_H_Ecpm",
                                                          "QZ >> Admob:vad:ShowCall_M_Ecpm",
                                                          "QZ >> Admob:vad:ShowCall_L_Ecpm"};
    static constexpr std::array<E, 3> showCodes{E::ShowVideoAd_H_ECPM, E::ShowVideoAd_M_ECPM,
                                                E::ShowVideoAd_L_ECPM};
    static constexpr std::array<const char*, 3> willLines{"QZ >> Admob:vad:WillDisplay",
                                                          "QZ >> Admob:vad:WillDisplay_M_Ecpm",
                                                          "QZ >> Admob:vad:WillDisplay_L_Ecpm"};
    static constexpr std::array<E, 3> willCodes{E::VideoAdWillDisplay_H_ECPM, E::VideoAdWillDisplay_M_ECPM,
                                                E::VideoAdWillDisplay_L_ECPM};
    const int t = static_cast<int>(*tier);
    Log::info(showLines[t]);
    AdmobGA_Helper::GA_Log(showCodes[t]);
    Interstitial& ad = videoSlot(*tier);
    if (!loaded(ad)) return;
    Log::info(willLines[t]);
    AdmobGA_Helper::GA_Log(willCodes[t]);
    ad->show();
}

// The video waterfall's state machine, built like interstitialHandled but with two differences in
// flow: no branch sets High again, and a close prepares a new object without requesting an ad for
// it.
void AdmobAdsManager::videoHandled(Tier tier, AdEventKind event, const std::string& failure) {
    const auto flags = videoFlags();
    const bool cur = isCurrent(flags, tier);
    const int t = static_cast<int>(tier);
    switch (event) {
        case AdEventKind::Loaded: {
            // A High report is dropped once High is no longer current. Medium and Low fills are
            // taken whether or not their flag is set.
            if (tier == Tier::High && !cur) return;
            static constexpr std::array<E, 3> codes{E::VideoAdLoaded_H_ECPM, E::VideoAdLoaded_M_ECPM,
                                                    E::VideoAdLoaded_L_ECPM};
            vAdStatus = AdLoadingStatus::Loaded;
            trackOf(WaterfallFormat::Video).filled(adClock());
            Log::info("QZ >> Admob:vad:Loaded");
            AdmobGA_Helper::GA_Log(codes[t]);
            // A fill ends the walk, so the link to the next tier is removed.
            if (tier == Tier::High) videomediumEcpm.remove(this, "LoadVideo");
            if (tier == Tier::Medium) videoLowEcpm.remove(this, "LoadVideo");
            break;
        }
        case AdEventKind::FailedToLoad: {
            // A late High or Medium failure must not step the flags a second time: with Low
            // current, a Medium failure returns here before the status or the track is touched.
            if (tier != Tier::Low && !cur) return;
            static constexpr std::array<E, 3> codes{
                E::VideoAdNoInventory_H_ECPM, E::VideoAdNoInventory_M_ECPM, E::VideoAdNoInventory_L_ECPM};
            // As in the interstitial walk, the status leaves Loading first, or the LoadVideo call
            // made through the event would return at once.
            vAdStatus = AdLoadingStatus::NoInventory;
            trackOf(WaterfallFormat::Video).noFill(adClock(), failure);
            Log::info("QZ >> Admob:vad:NoInventory :: " + failure);
            AdmobGA_Helper::GA_Log(codes[t]);
            if (tier == Tier::High) {
                // From {true, false, false} the flags become {false, true, false}, and the invoke
                // then makes LoadVideo request Medium.
                Video_High_Ecpm = false;
                Video_Medium_Ecpm = true;
                if (!videomediumEcpm.empty()) videomediumEcpm.invoke();
            } else if (tier == Tier::Medium) {
                makeCurrent(flags, Tier::Low);
                if (!videoLowEcpm.empty()) videoLowEcpm.invoke();
            } else {
                // The flags are left alone, so when Low was current it stays so and the next
                // LoadVideo asks for Low again, not High.
                walkFailed(WaterfallFormat::Video, "vad");
            }
            break;
        }
        case AdEventKind::Opening: {
            if (tier == Tier::High && !cur) return;
            static constexpr std::array<const char*, 3> lines{
                "QZ >> Admob:vad:Displayed_H_ECPM", "QZ >> Admob:vad:Displayed", "QZ >> Admob:vad:Displayed"};
            static constexpr std::array<E, 3> codes{E::VideoAdDisplayed_H_ECPM, E::VideoAdDisplayed_M_ECPM,
                                                    E::VideoAdDisplayed_L_ECPM};
            vAdStatus = AdLoadingStatus::NotLoaded;
            Log::info(lines[t]);
            AdmobGA_Helper::GA_Log(codes[t]);
            // The same flag that the interstitial sets, so it tells that a full-screen ad is up
            // without saying which format.
            Constantss::isAdPlaying = true;
            break;
        }
        case AdEventKind::Closed: {
            static constexpr std::array<E, 3> codes{E::VideoAdClosed_High_ECPM, E::VideoAdClosed_Medium_ECPM,
                                                    E::VideoAdClosed_Low_ECPM};
            const std::array<std::string AdmobId::*, 3> ids{&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM,
                                                            &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
                                                            &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM};
            // Replaces the shown object with a fresh one for the same tier. The flags do not move,
            // so a tier that was current is the one the next LoadVideo requests.
            if (cur || tier == Tier::Low) {
                Interstitial& slot = videoSlot(tier);
                if (slot) slot->destroy();
                slot = sdk().createInterstitial(ADMOB_ID.*ids[t]);
                // Bound straight away, unlike the interstitial's replacement. LoadVideo calls
                // bindVideo for this object again, and bindOnce then decides whether anything is
                // attached.
                bindVideo(tier);
                if (tier == Tier::High) videomediumEcpm.remove(this, "LoadVideo");
                if (tier == Tier::Medium) videoLowEcpm.remove(this, "LoadVideo");
            }
            // No LoadVideo follows. The next video is requested when a caller asks for one.
            vAdStatus = AdLoadingStatus::NotLoaded;
            Log::info("QZ >> Admob:vad:Closed");
            AdmobGA_Helper::GA_Log(codes[t]);
            Constantss::isAdPlaying = false;
            break;
        }
        case AdEventKind::Paid:
            break;
    }
}

// Attaches one tier's video handlers. The slot must already hold an object: LoadVideo creates it
// before binding, and the Closed branch binds right after its assignment.
void AdmobAdsManager::bindVideo(Tier tier) {
    // Rows are tiers and columns are loaded, opened, closed, matching the indexes used in the
    // attach calls below.
    static constexpr std::array<std::array<void (AdmobAdsManager::*)(), 3>, 3> zeroArg{{
        {&M::Video_HandleOnAdLoaded, &M::Video_HandleOnAdOpened, &M::Video_HandleOnAdClosed},
        {&M::Video_HandleOnAdLoaded2, &M::Video_HandleOnAdOpened2, &M::Video_HandleOnAdClosed2},
        {&M::Video_HandleOnAdLoaded3, &M::Video_HandleOnAdOpened3, &M::Video_HandleOnAdClosed3},
    }};
    static constexpr std::array<void (AdmobAdsManager::*)(const FailArgs&), 3> failed{
        &M::Video_HandleOnAdFailedToLoad, &M::Video_HandleOnAdFailedToLoad2,
        &M::Video_HandleOnAdFailedToLoad3};
    Interstitial& ad = videoSlot(tier);
    if (!bindOnce(ad)) return;
    const int t = static_cast<int>(tier);
    attach(ad->onAdLoaded, zeroArg[t][0]);
    attach(ad->onAdFailedToLoad, failed[t]);
    attach(ad->onAdOpening, zeroArg[t][1]);
    attach(ad->onAdClosed, zeroArg[t][2]);
}

void AdmobAdsManager::BindVideoEvents() {
    bindVideo(Tier::High);
}
void AdmobAdsManager::BindVideo2Events() {
    bindVideo(Tier::Medium);
}
void AdmobAdsManager::BindVideo3Events() {
    bindVideo(Tier::Low);
}

// ---- SDK-thread handlers

void AdmobAdsManager::HandleOnAdLoaded() {
    post([this] { interstitialHandled(Tier::High, AdEventKind::Loaded); });
}
// The text is built before posting and captured by value, because args is a reference that may be
// gone by the time the lambda runs. The other failure handlers do the same.
void AdmobAdsManager::HandleOnAdFailedToLoad(const FailArgs& args) {
    post(
        [this, text = args.toString()] { interstitialHandled(Tier::High, AdEventKind::FailedToLoad, text); });
}
void AdmobAdsManager::HandleOnAdOpened() {
    post([this] { interstitialHandled(Tier::High, AdEventKind::Opening); });
}
void AdmobAdsManager::HandleOnAdClosed() {
    post([this] { interstitialHandled(Tier::High, AdEventKind::Closed); });
}
void AdmobAdsManager::HandleOnAdLoaded2() {
    post([this] { interstitialHandled(Tier::Medium, AdEventKind::Loaded); });
}
void AdmobAdsManager::HandleOnAdFailedToLoad2(const FailArgs& args) {
    post([this, text = args.toString()] {
        interstitialHandled(Tier::Medium, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::HandleOnAdOpened2() {
    post([this] { interstitialHandled(Tier::Medium, AdEventKind::Opening); });
}
void AdmobAdsManager::HandleOnAdClosed2() {
    post([this] { interstitialHandled(Tier::Medium, AdEventKind::Closed); });
}
void AdmobAdsManager::HandleOnAdLoaded3() {
    post([this] { interstitialHandled(Tier::Low, AdEventKind::Loaded); });
}
void AdmobAdsManager::HandleOnAdFailedToLoad3(const FailArgs& args) {
    post([this, text = args.toString()] { interstitialHandled(Tier::Low, AdEventKind::FailedToLoad, text); });
}
void AdmobAdsManager::HandleOnAdOpened3() {
    post([this] { interstitialHandled(Tier::Low, AdEventKind::Opening); });
}
void AdmobAdsManager::HandleOnAdClosed3() {
    post([this] { interstitialHandled(Tier::Low, AdEventKind::Closed); });
}
// From here on the handlers feed videoHandled. Posting an event to interstitialHandled by mistake
// would move the other format's flags and status.
void AdmobAdsManager::Video_HandleOnAdLoaded() {
    post([this] { videoHandled(Tier::High, AdEventKind::Loaded); });
}
void AdmobAdsManager::Video_HandleOnAdFailedToLoad(const FailArgs& args) {
    post([this, text = args.toString()] { videoHandled(Tier::High, AdEventKind::FailedToLoad, text); });
}
void AdmobAdsManager::Video_HandleOnAdOpened() {
    post([this] { videoHandled(Tier::High, AdEventKind::Opening); });
}
void AdmobAdsManager::Video_HandleOnAdClosed() {
    post([this] { videoHandled(Tier::High, AdEventKind::Closed); });
}
void AdmobAdsManager::Video_HandleOnAdLoaded2() {
    post([this] { videoHandled(Tier::Medium, AdEventKind::Loaded); });
}
void AdmobAdsManager::Video_HandleOnAdFailedToLoad2(const FailArgs& args) {
    post([this, text = args.toString()] { videoHandled(Tier::Medium, AdEventKind::FailedToLoad, text); });
}
void AdmobAdsManager::Video_HandleOnAdOpened2() {
    post([this] { videoHandled(Tier::Medium, AdEventKind::Opening); });
}
void AdmobAdsManager::Video_HandleOnAdClosed2() {
    post([this] { videoHandled(Tier::Medium, AdEventKind::Closed); });
}
void AdmobAdsManager::Video_HandleOnAdLoaded3() {
    post([this] { videoHandled(Tier::Low, AdEventKind::Loaded); });
}
void AdmobAdsManager::Video_HandleOnAdFailedToLoad3(const FailArgs& args) {
    post([this, text = args.toString()] { videoHandled(Tier::Low, AdEventKind::FailedToLoad, text); });
}
void AdmobAdsManager::Video_HandleOnAdOpened3() {
    post([this] { videoHandled(Tier::Low, AdEventKind::Opening); });
}
void AdmobAdsManager::Video_HandleOnAdClosed3() {
    post([this] { videoHandled(Tier::Low, AdEventKind::Closed); });
}

}  // namespace fh
