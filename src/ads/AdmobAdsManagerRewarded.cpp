// The ad manager's rewarded formats: the rewarded-video waterfall and the single-unit rewarded
// interstitial, and the hand-over of the reward to the latest caller's callback (NotifyReward).
#include <array>
#include <utility>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Constantss.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/RewardedInterstitialAd.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"

namespace fh {

namespace {

using Tier = AdmobAdsManager::Tier;
using E = AdmobGAEvents;
using M = AdmobAdsManager;

// Flag addresses in tier order, so that a Tier cast to int indexes them. The log and analytics
// tables further down use the same High, Medium, Low order, so a change to the enum's order must
// reach them all.
std::array<bool*, 3> rewardedFlags() {
    return {&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm};
}
// Scans from High downwards, so the highest set flag wins: with Medium and Low both set it returns
// Medium. With no flag set there is no current tier, and callers must test for that before using
// the result.
std::optional<Tier> current() {
    auto f = rewardedFlags();
    for (int i = 0; i < 3; ++i)
        if (*f[i]) return static_cast<Tier>(i);
    return std::nullopt;
}
// Looks at this tier's own flag only, unlike current(), which stops at the first one set. The
// event handlers use it to drop reports from a tier the waterfall has left.
bool isCurrent(Tier t) {
    return *rewardedFlags()[static_cast<int>(t)];
}
// Writes all three flags, so exactly one is set afterwards: makeCurrent(Tier::Medium) leaves
// false, true, false.
void makeCurrent(Tier t) {
    auto f = rewardedFlags();
    for (int i = 0; i < 3; ++i)
        *f[i] = i == static_cast<int>(t);
}
const char* trueFalse(bool b) {
    return b ? "True" : "False";
}

// The one pay-once guard: the shown ad's callback is taken out of its slot as it is paid, so any
// later report (a duplicate, a late one, another tier's) finds the slot empty and pays nothing, and
// the callback may start a new show, which fills the slot again, while it runs.
void notifyReward() {
    const RewardUserDelegate callback = std::exchange(M::NotifyReward, nullptr);
    callback();
}

}  // namespace

// Returns the member itself, not a copy, so that closeRewarded can put a fresh ad object into the
// slot by assignment.
AdmobAdsManager::Rewarded& AdmobAdsManager::rewardedSlot(Tier tier) {
    return tier == Tier::High     ? rewardBasedVideoHighEcpm
           : tier == Tier::Medium ? rewardBasedVideoMediumEcpm
                                  : rewardBasedVideoLowEcpm;
}

// ---- rewarded video

bool AdmobAdsManager::IsRewardedAdReady() {
    // With no flag set this falls through to Low, whereas current() would report no tier at all.
    const Tier t = RewardVideo_High_ECPM ? Tier::High : RewardVideo_Medium_Ecpm ? Tier::Medium : Tier::Low;
    const Rewarded& ad = rewardedSlot(t);
    return ad && ad->isLoaded();
}

// Requests an ad for the current tier only. The walk down the tiers comes from the subscriptions
// made here: before asking one tier, this method is subscribed to the next tier's event, and
// rewardedFailedToLoad moves the flag and fires that event, which leads back here. For example, a
// no-fill at High sets Medium, and the second pass takes the Medium case.
void AdmobAdsManager::LoadRewardedVideo() {
    // A request already in flight or an ad already loaded ends the call, so repeated calls do not
    // stack requests.
    if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading ||
        Constantss::adsRemoteConfigStatus == "0" || AdTypes == AdType::NoAd)
        return;
    if (!online()) return;
    auto tier = current();
    // No object at this tier: the AdMob adapter never reported ready, so nothing can be requested.
    if (!tier || !rewardedSlot(*tier)) return;
    if (trackOf(WaterfallFormat::Rewarded).waiting(adClock())) return;  // the backoff's retry walks
    switch (*tier) {
        case Tier::High:
            // Arms the step to Medium in case High has no fill. The Low subscription is removed
            // because a subscription left from an earlier walk does not belong to this step.
            RewardVideoMediumECPM.add(subscription("LoadRewardedVideo", &M::LoadRewardedVideo));
            RewardVideoLowECPM.remove(this, "LoadRewardedVideo");
            Log::info("QZ >> Admob:rad:LoadRequest_H_Ecpm");
            AdmobGA_Helper::GA_Log(E::LoadRewardedAd_H_Ecpm);
            BindRewardedEvents();
            break;
        case Tier::Medium:
            RewardVideoMediumECPM.remove(this, "LoadRewardedVideo");
            // Arms the last step, to Low. The Low case below subscribes nothing, since no tier
            // follows it.
            RewardVideoLowECPM.add(subscription("LoadRewardedVideo", &M::LoadRewardedVideo));
            Log::info("QZ >> Admob:rad:LoadRequest_M_Ecpm");
            AdmobGA_Helper::GA_Log(E::LoadRewardedAd_M_Ecpm);
            BindRewardedEvents2();
            break;
        case Tier::Low:
            Log::info("QZ >> Admob:rad:LoadRequest_L_Ecpm");
            AdmobGA_Helper::GA_Log(E::LoadRewardedAd_L_Ecpm);
            BindRewardedEvents3();
            break;
    }
    trackOf(WaterfallFormat::Rewarded).requested(adClock());
    // The handlers were bound in the switch above, before the request goes out, so its result has
    // somewhere to arrive.
    rewardedSlot(*tier)->loadAd(ads_sdk::AdRequest{});
    rAdStatus = AdLoadingStatus::Loading;
}

// Passes no left-screen callback; tellRewardedLeftScreen tests for an empty one before calling.
void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
    ShowRewardedVideoWithClose(std::move(_delegate), nullptr);
}

// Shows the current tier's ad if it is loaded and does not fall back to another tier or start a
// load. `_delegate` is kept for the reward, and `leftScreen` is called once the ad closes or fails
// to show.
void AdmobAdsManager::ShowRewardedVideoWithClose(RewardUserDelegate _delegate,
                                                 RewardUserDelegate leftScreen) {
    if (!isAdmobInitialized || AdTypes == AdType::NoAd) return;
    auto tier = current();
    if (!tier) return;
    static constexpr std::array<const char*, 3> showLines{
        "QZ >> Admob:rad:ShowCall", "QZ >> Admob:rad:ShowCall_M_Ecpm", "QZ >> Admob:rad:ShowCall_L_Ecpm"};
    static constexpr std::array<E, 3> showCodes{E::ShowRewardedAd_H_Ecpm, E::ShowRewardedAd_M_Ecpm,
                                                E::ShowRewardedAd_L_Ecpm};
    static constexpr std::array<const char*, 3> willLines{"QZ >> Admob:rad:WillDisplay",
                                                          "QZ >> Admob:rad:WillDisplay_M_Ecpm",
                                                          "QZ >> Admob:rad:WillDisplay_L_Ecpm"};
    static constexpr std::array<E, 3> willCodes{
        E::RewardedAdWillDisplay_H_Ecpm, E::RewardedAdWillDisplay_M_Ecpm, E::RewardedAdWillDisplay_L_Ecpm};
    const int t = static_cast<int>(*tier);
    Log::info(showLines[t]);
    // Stored before the readiness test below, so even a call that shows nothing replaces the
    // callback waiting in the slot.
    NotifyReward = std::move(_delegate);
    AdmobGA_Helper::GA_Log(showCodes[t]);
    Rewarded& ad = rewardedSlot(*tier);
    if (!ad || !ad->isLoaded()) return;
    Log::info(willLines[t]);
    AdmobGA_Helper::GA_Log(willCodes[t]);
    ad->show();
    // A fresh record with its marks unset replaces the one from the previous show. The event
    // handlers use it to tell this show's first report of a kind from a repeat. It and the
    // left-screen callback are set only once the readiness test has passed.
    rewardedShowing_ = RewardedShowing{*tier};
    rewardedLeftScreen_ = std::move(leftScreen);
    resetShowing2XRewarded();
}

void AdmobAdsManager::tellRewardedLeftScreen() {
    // Taken out first: the callback may start a new show, which sets a new one.
    RewardUserDelegate callback = std::move(rewardedLeftScreen_);
    // A moved-from callback is not guaranteed to be empty, so it is cleared explicitly; otherwise
    // a later call could run it again.
    rewardedLeftScreen_ = nullptr;
    if (callback) callback();
}

// Gives the record of the latest show if it was at this tier, otherwise null. The record is not
// cleared on close, which is what lets late and repeated reports be recognised. The pointer refers
// into the member, so a new show started meanwhile changes what it points at.
AdmobAdsManager::RewardedShowing* AdmobAdsManager::showingAt(Tier tier) {
    return rewardedShowing_ && rewardedShowing_->tier == tier ? &*rewardedShowing_ : nullptr;
}

void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
    ShowRewardedVideo([this] { EventGiveReward(); });
}

void AdmobAdsManager::EventGiveReward() {
    Log::info("Reward Successfully Given!");
}

// Ends the walk at the tier that filled.
void AdmobAdsManager::rewardedLoaded(Tier tier) {
    if (!isCurrent(tier)) return;
    static constexpr std::array<const char*, 3> lines{
        "QZ >> Admob:rad:Loaded_H_Ecpm", "QZ >> Admob:rad:Loaded_M_Ecpm", "QZ >> Admob:rad:Loaded_L_Ecpm"};
    static constexpr std::array<E, 3> codes{E::RewardedAdLoaded_H_Ecpm, E::RewardedAdLoaded_M_Ecpm,
                                            E::RewardedAdLoaded_L_Ecpm};
    // The step to the next tier is disarmed, because a fill leaves no reason to go further down.
    if (tier == Tier::High) RewardVideoMediumECPM.remove(this, "LoadRewardedVideo");
    if (tier == Tier::Medium) RewardVideoLowECPM.remove(this, "LoadRewardedVideo");
    const int t = static_cast<int>(tier);
    rAdStatus = AdLoadingStatus::Loaded;
    trackOf(WaterfallFormat::Rewarded).filled(adClock());
    Log::info(lines[t]);
    AdmobGA_Helper::GA_Log(codes[t]);
    // This tier's flag is already set here; the call clears any other flag, so that a higher one
    // cannot make current() pick a different tier.
    makeCurrent(tier);
}

// Moves the waterfall one tier down and starts the next request through the subscribed event. When
// all three tiers fail, the flags run from High to Medium to Low and back to High, and walkFailed
// is told that the walk is over.
void AdmobAdsManager::rewardedFailedToLoad(Tier tier, const std::string& failure) {
    if (!isCurrent(tier)) return;
    static constexpr std::array<const char*, 3> lines{
        "QZ >> Admob:rad:NoInventory_H_Ecpm :: ", "QZ >> Admob:rad:NoInventory_M_Ecpm :: ",
        "QZ >> Admob:rad:NoInventory_L_Ecpm :: "};
    static constexpr std::array<E, 3> codes{E::RewardedAdNoInventory_H_ECPM, E::RewardedAdNoInventory_M_ECPM,
                                            E::RewardedAdNoInventory_L_ECPM};
    const int t = static_cast<int>(tier);
    // Must no longer be Loading when the next tier's event fires below, since LoadRewardedVideo
    // returns at once in that state.
    rAdStatus = AdLoadingStatus::NoInventory;
    trackOf(WaterfallFormat::Rewarded).noFill(adClock(), failure);
    Log::info(lines[t] + failure);
    AdmobGA_Helper::GA_Log(codes[t]);
    if (tier == Tier::High) {
        // The flags move before the event is invoked, because LoadRewardedVideo reads them to
        // choose the tier it requests.
        RewardVideo_High_ECPM = false;
        RewardVideo_Medium_Ecpm = true;
        if (!RewardVideoMediumECPM.empty()) RewardVideoMediumECPM.invoke();
    } else if (tier == Tier::Medium) {
        RewardVideo_Medium_Ecpm = false;
        RewardVideo_Low_Ecpm = true;
        if (!RewardVideoLowECPM.empty()) RewardVideoLowECPM.invoke();
    } else {
        // Only the Low object is replaced here; the High and Medium ones stay for the next walk.
        // The new object has no handlers until BindRewardedEvents3 runs for the next Low request.
        rewardBasedVideoLowEcpm = sdk().createRewarded(ADMOB_ID.ADMOB_REWARDED_AD_ID_Low_ECPM);
        makeCurrent(Tier::High);
        walkFailed(WaterfallFormat::Rewarded, "rad");
    }
}

// Records that the ad came on screen. A second report for the same show is dropped before it can
// reach the status, the log or the analytics.
void AdmobAdsManager::rewardedOpened(Tier tier) {
    if (RewardedShowing* showing = showingAt(tier)) {
        if (showing->opened) return;
        showing->opened = true;
    }
    // Tested after the record is marked, so the show counts as opened even if the waterfall has
    // moved to another tier.
    if (!isCurrent(tier)) return;
    static constexpr std::array<const char*, 3> lines{"QZ >> Admob:rad:Displayed_H_Ecpm",
                                                      "QZ >> Admob:rad:Displayed_M_Ecpm",
                                                      "QZ >> Admob:rad:Displayed_L_ecpm"};
    static constexpr std::array<E, 3> codes{E::RewardedAdDisplayed_H_Ecpm, E::RewardedAdDisplayed_M_Ecpm,
                                            E::RewardedAdDisplayed_L_Ecpm};
    if (tier == Tier::High) RewardVideoMediumECPM.remove(this, "LoadRewardedVideo");
    if (tier == Tier::Medium) RewardVideoLowECPM.remove(this, "LoadRewardedVideo");
    const int t = static_cast<int>(tier);
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log::info(lines[t]);
    AdmobGA_Helper::GA_Log(codes[t]);
}

void AdmobAdsManager::rewardedFailedToShow(Tier tier) {
    // Nothing was shown: nothing is earned and nothing will close.
    if (RewardedShowing* showing = showingAt(tier)) {
        // With all three marks set, any later opened, earned or closed report of this show is
        // treated as a repeat: no reward is paid and closeRewarded does not run. The caller's
        // left-screen callback is still told, so code waiting for the ad to go away can continue.
        showing->opened = showing->rewarded = showing->closed = true;
        tellRewardedLeftScreen();
    }
    if (!isCurrent(tier)) return;
    if (tier == Tier::Low) makeCurrent(Tier::Low);
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log::info("QZ >> Admob:rad:FailedToShow");
}

// With a record for this tier, the record alone decides and the current flag is not consulted.
// That is needed for a reward arriving after the close, when closeRewarded has already put the
// flags back to High.
void AdmobAdsManager::rewardedEarned(Tier tier) {
    if (RewardedShowing* showing = showingAt(tier)) {
        // The ad on screen earned it: pay once, also when the report comes after the close.
        if (showing->rewarded) {
            Log::info("QZ >> Admob:rad:RewardAlreadyGiven");
            return;
        }
        // Marked before paying, because the reward callback may start a new show and so replace
        // the record. For the same reason `closed` is passed by value instead of being read again
        // later.
        showing->rewarded = true;
        payReward(tier, showing->closed);
        return;
    }
    // Without a record for this tier, only the current tier's report is accepted.
    if (!isCurrent(tier)) return;
    payReward(tier, false);
}

// Runs the caller's reward callback and logs the reward. For a Medium ad still open it also
// disarms the step to Low and sets the flags to Medium again after the callback.
void AdmobAdsManager::payReward(Tier tier, bool afterClose) {
    static constexpr std::array<const char*, 3> lines{"QZ >> give reward to user after watching rAd_H_Ecpm",
                                                      "QZ >> give reward to user after watching rAd_M_Ecpm",
                                                      "QZ >> give reward to user after watching rAd_L_Ecpm"};
    static constexpr std::array<E, 3> codes{E::RewardedAdReward_H_ECPM, E::RewardedAdReward_M_ECPM,
                                            E::RewardedAdReward_L_ECPM};
    // After the close the waterfall is back at High: a late reward leaves it there.
    const bool moveFlags = tier == Tier::Medium && !afterClose;
    if (moveFlags) RewardVideoLowECPM.remove(this, "LoadRewardedVideo");
    const int t = static_cast<int>(tier);
    Log::info(lines[t]);
    notifyReward();
    AdmobGA_Helper::GA_Log(codes[t]);
    if (moveFlags) makeCurrent(Tier::Medium);
}

// Resets the tier on the first close of a show and logs any further one. Without this, a repeated
// close would throw away the replacement ad object, perhaps with a request already running on it.
void AdmobAdsManager::rewardedClosed(Tier tier) {
    if (RewardedShowing* showing = showingAt(tier)) {
        if (showing->closed) {
            Log::info("QZ >> Admob:rad:AlreadyClosed");
            return;
        }
        showing->closed = true;
        closeRewarded(tier);
        // Called after closeRewarded, so the callback finds the waterfall at High and the used ad
        // already replaced, and can ask for a new load from there.
        tellRewardedLeftScreen();
        return;
    }
    if (!isCurrent(tier)) return;
    closeRewarded(tier);
}

// Takes the used ad out of its slot and restarts the waterfall at the top. Closing a Low ad, for
// example, puts a new object with the Low unit id into the Low slot and sets only the High flag,
// so the next LoadRewardedVideo asks High first.
void AdmobAdsManager::closeRewarded(Tier tier) {
    static constexpr std::array<const char*, 3> lines{
        "QZ >> Admob:rad:Closed_H_Ecpm", "QZ >> Admob:rad:Closed", "QZ >> Admob:rad:Closed_L_Ecpm"};
    static constexpr std::array<E, 3> codes{E::RewardedAdClosed_H_ECPM, E::RewardedAdClosed_M_ECPM,
                                            E::RewardedAdClosed_L_ECPM};
    const std::array<std::string AdmobId::*, 3> ids{&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM,
                                                    &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
                                                    &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM};
    if (tier == Tier::Medium) RewardVideoLowECPM.remove(this, "LoadRewardedVideo");
    const int t = static_cast<int>(tier);
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log::info(lines[t]);
    AdmobGA_Helper::GA_Log(codes[t]);
    // Dropped, not destroyed; the replacement gets its handlers from the next request.
    rewardedSlot(tier) = sdk().createRewarded(ADMOB_ID.*ids[t]);
    makeCurrent(Tier::High);
}

// Attaches one tier's set of handlers to the ad object now in its slot. The slot must hold an
// object, since its events are dereferenced here; LoadRewardedVideo checks that before it binds.
void AdmobAdsManager::bindRewarded(Tier tier) {
    using Zero = void (AdmobAdsManager::*)();
    // One row per tier; the columns are loaded, opened, closed, and are read by the literal
    // indexes 0, 1 and 2 below.
    static constexpr std::array<std::array<Zero, 3>, 3> zeroArg{{
        {&M::HandleRewardBasedVideoLoaded, &M::HandleRewardBasedVideoOpened,
         &M::HandleRewardBasedVideoClosed},
        {&M::HandleRewardBasedVideoLoaded2, &M::HandleRewardBasedVideoOpened2,
         &M::HandleRewardBasedVideoClosed2},
        {&M::HandleRewardBasedVideoLoaded3, &M::HandleRewardBasedVideoOpened3,
         &M::HandleRewardBasedVideoClosed3},
    }};
    static constexpr std::array<void (AdmobAdsManager::*)(const FailArgs&), 3> failed{
        &M::HandleRewardBasedVideoFailedToLoad, &M::HandleRewardBasedVideoFailedToLoad2,
        &M::HandleRewardBasedVideoFailedToLoad3};
    static constexpr std::array<void (AdmobAdsManager::*)(const ads_sdk::AdErrorEventArgs&), 3> failedToShow{
        &M::HandleRewardedAdFailedToShow, &M::HandleRewardedAdFailedToShow2,
        &M::HandleRewardedAdFailedToShow3};
    static constexpr std::array<void (AdmobAdsManager::*)(const ads_sdk::Reward&), 3> earned{
        &M::HandleRewardBasedVideoRewarded, &M::HandleRewardBasedVideoRewarded2,
        &M::HandleRewardBasedVideoRewarded3};
    Rewarded& ad = rewardedSlot(tier);
    // The same object can be requested many times, as when High has no fill in several walks.
    // Attaching again would make each event run its handler more than once.
    if (!bindOnce(ad)) return;
    const int t = static_cast<int>(tier);
    attach(ad->onAdLoaded, zeroArg[t][0]);
    attach(ad->onAdFailedToLoad, failed[t]);
    attach(ad->onAdOpening, zeroArg[t][1]);
    attach(ad->onAdFailedToShow, failedToShow[t]);
    attach(ad->onUserEarnedReward, earned[t]);
    attach(ad->onAdClosed, zeroArg[t][2]);
}

void AdmobAdsManager::BindRewardedEvents() {
    bindRewarded(Tier::High);
}
void AdmobAdsManager::BindRewardedEvents2() {
    // Written on every Medium request, also when the object is bound already, so that the log shows
    // each Medium request's binding step.
    Log::info("QZ >>BindRewarded2");
    bindRewarded(Tier::Medium);
}
void AdmobAdsManager::BindRewardedEvents3() {
    bindRewarded(Tier::Low);
}

// The rewarded events carry no tier, so each tier has its own set of handlers and the method that
// was attached tells which ad is speaking. The handlers only post; the state changes happen in the
// rewarded... methods when the posted work runs.
void AdmobAdsManager::HandleRewardBasedVideoLoaded() {
    post([this] { rewardedLoaded(Tier::High); });
}
void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad(const FailArgs& args) {
    // The text is made now and kept in the lambda, because `args` is only a reference and may be
    // gone when the posted work runs.
    post([this, text = args.toString()] { rewardedFailedToLoad(Tier::High, text); });
}
void AdmobAdsManager::HandleRewardBasedVideoOpened() {
    post([this] { rewardedOpened(Tier::High); });
}
void AdmobAdsManager::HandleRewardedAdFailedToShow(const ads_sdk::AdErrorEventArgs&) {
    post([this] { rewardedFailedToShow(Tier::High); });
}
void AdmobAdsManager::HandleRewardBasedVideoRewarded(const ads_sdk::Reward&) {
    post([this] { rewardedEarned(Tier::High); });
}
void AdmobAdsManager::HandleRewardBasedVideoClosed() {
    post([this] { rewardedClosed(Tier::High); });
}
// From here on the Medium tier's set, attached by BindRewardedEvents2.
void AdmobAdsManager::HandleRewardBasedVideoLoaded2() {
    post([this] { rewardedLoaded(Tier::Medium); });
}
void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad2(const FailArgs& args) {
    post([this, text = args.toString()] { rewardedFailedToLoad(Tier::Medium, text); });
}
void AdmobAdsManager::HandleRewardBasedVideoOpened2() {
    post([this] { rewardedOpened(Tier::Medium); });
}
void AdmobAdsManager::HandleRewardedAdFailedToShow2(const ads_sdk::AdErrorEventArgs&) {
    post([this] { rewardedFailedToShow(Tier::Medium); });
}
void AdmobAdsManager::HandleRewardBasedVideoRewarded2(const ads_sdk::Reward&) {
    post([this] { rewardedEarned(Tier::Medium); });
}
void AdmobAdsManager::HandleRewardBasedVideoClosed2() {
    post([this] { rewardedClosed(Tier::Medium); });
}
// From here on the Low tier's set, attached by BindRewardedEvents3.
void AdmobAdsManager::HandleRewardBasedVideoLoaded3() {
    post([this] { rewardedLoaded(Tier::Low); });
}
void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad3(const FailArgs& args) {
    post([this, text = args.toString()] { rewardedFailedToLoad(Tier::Low, text); });
}
void AdmobAdsManager::HandleRewardBasedVideoOpened3() {
    post([this] { rewardedOpened(Tier::Low); });
}
void AdmobAdsManager::HandleRewardedAdFailedToShow3(const ads_sdk::AdErrorEventArgs&) {
    post([this] { rewardedFailedToShow(Tier::Low); });
}
void AdmobAdsManager::HandleRewardBasedVideoRewarded3(const ads_sdk::Reward&) {
    post([this] { rewardedEarned(Tier::Low); });
}
void AdmobAdsManager::HandleRewardBasedVideoClosed3() {
    post([this] { rewardedClosed(Tier::Low); });
}

// ---- rewarded interstitial

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
    // Both parts are needed: the ad object stays stored after it has been shown, and only the flag
    // drops, in HandleAdDidPresent.
    return rewardedInterstitialAd && rewardedInterstitialLoaded;
}

// Requests the single rewarded interstitial unit. There are no tiers here: a failure is only noted
// in adLoadCallback, and no other unit is tried.
void AdmobAdsManager::LoadRewardedInterstitialBY() {
    Log::info(std::string("Rewarded Interstitial Loading...") + trueFalse(isAdmobInitialized) + "_ ! _ " +
              FieldCodec<AdLoadingStatus>::get(riAdStatus) + " _ ! _ " + FieldCodec<AdType>::get(AdTypes));
    if (!isAdmobInitialized || IsRewardedInterstitialAdReady() || AdTypes == AdType::NoAd) {
        Log::info("QZ >> Returning from Loading Rewarded Interstitial");
        Log::info(std::string("QZ >> The Value of IsRewardedInterstitialAdReady is: ") +
                  trueFalse(IsRewardedInterstitialAdReady()));
        return;
    }
    if (!online()) return;
    sdk().loadRewardedInterstitial(ADMOB_ID.ADMOB_REWARDED_INTERSTITIAL_AD_ID, ads_sdk::AdRequest{},
                                   [relay = relay_](std::shared_ptr<ads_sdk::RewardedInterstitialAd> ad,
                                                    std::optional<ads_sdk::LoadAdError> error) {
                                       std::lock_guard lock(relay->mutex);
                                       if (AdmobAdsManager* m = relay->manager)
                                           m->post([m, ad, error] { m->adLoadCallback(ad, error); });
                                   });
    riAdStatus = AdLoadingStatus::Loading;
    trackOf(WaterfallFormat::RewardedInterstitial).requested(adClock());
    Log::info("QZ >> Admob:riad:LoadRequest");
    AdmobGA_Helper::GA_Log(E::LoadRewardedInterstitialAd);
}

// Receives the outcome of LoadRewardedInterstitialBY. An error, or no error but also no ad, counts
// as no fill; otherwise the ad replaces the stored one and gets its handlers.
void AdmobAdsManager::adLoadCallback(std::shared_ptr<ads_sdk::RewardedInterstitialAd> ad,
                                     std::optional<ads_sdk::LoadAdError> error) {
    Log::info("RIAD : Loaded Call Back");
    if (error || !ad) {
        // riAdStatus stays Loading and an earlier ad stays stored.
        const std::string text = error ? error->toString() : std::string("no ad delivered");
        trackOf(WaterfallFormat::RewardedInterstitial).noFill(adClock(), text);
        Log::info(text);
        return;
    }
    trackOf(WaterfallFormat::RewardedInterstitial).filled(adClock());
    rewardedInterstitialAd = ad;
    if (bindOnce(ad)) {
        attach(ad->onAdFailedToPresentFullScreenContent, &M::HandleAdFailedToPresent);
        attach(ad->onAdDidPresentFullScreenContent, &M::HandleAdDidPresent);
        attach(ad->onAdDidDismissFullScreenContent, &M::HandleAdDidDismiss);
        attach(ad->onPaidEvent, &M::HandlePaidEvent);
    }
    Log::info("QZ >> Admob:riad:Loaded");
    // Raised last, after the ad is stored and its handlers are attached, because this flag is what
    // makes the ad count as ready to show.
    rewardedInterstitialLoaded = true;
}

// Shows the ad if one is ready. If none is, it starts a load and returns, and the ad is not shown
// when that load completes; the caller has to ask again.
void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
    Log::info("QZ >> Admob:riad:ShowCall");
    // The same slot that rewarded video uses, so the latest show call of either format decides who
    // is paid. It is filled before the checks below, also when nothing gets shown.
    NotifyReward = std::move(_delegate);
    AdmobGA_Helper::GA_Log(E::ShowRewardedInterstitialAd);
    if (!isAdmobInitialized) return;
    if (!IsRewardedInterstitialAdReady()) {
        LoadRewardedInterstitialBY();
        return;
    }
    Log::info("QZ >> Admob:riad:WillDisplay");
    AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdWillDisplay);
    // Goes through the relay for the same reason as the load callback: the report may outlive the
    // manager.
    rewardedInterstitialAd->show([relay = relay_](const ads_sdk::Reward& reward) {
        std::lock_guard lock(relay->mutex);
        if (AdmobAdsManager* m = relay->manager)
            m->post([m, reward] { m->userEarnedRewardCallback(reward); });
    });
    // A fresh record for this show, with `presented` and `dismissed` unset, so that the first
    // report of each is acted on and repeats are dropped.
    riShowing_ = InterstitialShowing{};
    resetShowing2XRewarded();
}

// The reward of a rewarded interstitial is given on its dismissal, not here.
void AdmobAdsManager::userEarnedRewardCallback(const ads_sdk::Reward&) {}

// The first log line is written as the event arrives, the status change and second line when the
// posted work runs. The lambda captures nothing because it touches no instance state.
void AdmobAdsManager::HandleAdFailedToPresent(const ads_sdk::AdErrorEventArgs&) {
    Log::info("Rewarded interstitial ad has failed to present.");
    post([] {
        riAdStatus = AdLoadingStatus::NotLoaded;
        Log::info("QZ >> Admob:riad:FailedToShow");
    });
}

void AdmobAdsManager::HandleAdDidPresent() {
    Log::info("Rewarded interstitial ad has presented.");
    post([this] {
        // Without a record the report is still handled, only with no protection against repeats.
        if (riShowing_) {
            if (riShowing_->presented) return;
            riShowing_->presented = true;
        }
        riAdStatus = AdLoadingStatus::NotLoaded;
        // The shown ad is used up. Clearing the flag also matters for the dismissal, whose
        // LoadRewardedInterstitialBY would return early if this ad still counted as ready.
        rewardedInterstitialLoaded = false;
        Log::info("QZ >> Admob:riad:Displayed");
        AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdDisplayed);
    });
}

// Ends a show in three steps: status and analytics first, then the request for the next ad, then
// the reward on a later drain of the main thread queue.
void AdmobAdsManager::HandleAdDidDismiss() {
    Log::info("Rewarded interstitial ad has dismissed presentation.");
    post([this] {
        // One dismissal per showing: each would pay the reward and request again.
        if (riShowing_) {
            if (riShowing_->dismissed) {
                Log::info("QZ >> Admob:riad:AlreadyClosed");
                return;
            }
            // Set before any of the steps below, so a second dismissal of the same show takes the
            // AlreadyClosed branch and neither pays nor requests.
            riShowing_->dismissed = true;
        }
        riAdStatus = AdLoadingStatus::NotLoaded;
        Log::info("QZ >> Admob:riad:Closed");
        AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdClosed);
        // The reward step waits for the next drain, after the new request has gone out.
        sdk().mainThread().enqueue([alive = std::weak_ptr<char>(life_)] {
            if (alive.expired()) return;
            Log::info("QZ >> give reward to user after watching riAd");
            notifyReward();
            AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdReward);
        });
        LoadRewardedInterstitialBY();
    });
}

// Only logs, and changes no state, so unlike the other handlers it has nothing to post.
void AdmobAdsManager::HandlePaidEvent(const ads_sdk::AdValueEventArgs&) {
    Log::info("Rewarded interstitial ad has received a paid event.");
}

}  // namespace fh
