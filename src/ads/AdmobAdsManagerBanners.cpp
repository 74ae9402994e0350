// The ad manager's four banner formats: small and medium banners (hidden until shown, back to High
// after a Low no fill or a close) and the small adaptive and smart banners (each request destroys its
// tier's old view, a paid handler, a Low no fill stays at Low).
#include <array>
#include <exception>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/PreferenceManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"

namespace fh {

namespace {

using Tier = AdmobAdsManager::Tier;
using Kind = AdmobAdsManager::BannerKind;
using E = AdmobGAEvents;
using M = AdmobAdsManager;

// Per-format texts and codes, High, Medium, Low. An empty text writes no line.
struct BannerFormat {
    // Passed to walkFailed when the Low tier finds no ad; the other lines of a format use the full
    // texts below, so changing the tag does not change them.
    const char* tag;
    // Each array is indexed by the numeric value of Tier, so the order High, Medium, Low is fixed:
    // noFill[1] is the Medium text. The noFill texts are prefixes: bannerHandled joins the SDK's
    // failure text to them and logs the result directly, not through line(), so an empty one would
    // still write a line.
    std::array<const char*, 3> request, loaded, noFill, opening, closed, showCall, willDisplay;
    // Written once for each view that bannerHide hides, so a format with views in three slots
    // writes it three times. No analytics code goes with it.
    const char* hide;
    // Read in bannerShow just before it starts a load in place of a show. The small and medium
    // banners do not take that branch, so their tables leave it empty.
    const char* notLoaded;  // Low show with no view (adaptive and smart only)
    // Written on the SDK's paid event, for which the adaptive and smart tables use their Clicked
    // text. The small and medium banners attach no paid handler, so theirs stays empty.
    const char* paid;
    // Works as a switch as well as a text: bannerShow tests its first character to decide whether
    // to run inside a try block.
    const char* failure;  // prefix of a failure caught in a show; empty: the show catches nothing
    // Analytics codes parallel to the texts above and indexed by tier in the same way. They are
    // sent even where the matching text is empty, so silencing a log line does not silence its
    // code.
    std::array<E, 3> evRequest, evLoaded, evNoFill, evOpening, evClosed, evShowCall;
    // One code for the three tiers, unlike the arrays above, so a paid event does not tell which
    // tier earned it.
    E evPaid;
};

// The four tables are filled by position, so a field added to or moved in BannerFormat has to be
// added or moved in each of them. Two neighbouring arrays of the same type that change places
// would still compile and would log the wrong step.
const BannerFormat kSmall{
    "smallBanner",
    {"QZ >> Admob:smallBanner:LoadRequest_H_Ecpm", "QZ >> Admob:smallBanner:LoadRequest_M_Ecpm",
     "QZ >> Admob:smallBanner:LoadRequest_L_Ecpm"},
    {"QZ >> Admob:smallBanner:Loaded_H_Ecpm", "QZ >> Admob:smallBanner:Loaded_M_Ecpm",
     "QZ >> Admob:smallBanner:Loaded_L_Ecpm"},
    {"QZ >> Admob:smallBanner:NoInventory_H_Ecpm :: ", "QZ >> Admob:smallBanner:NoInventory_M_Ecpm :: ",
     "QZ >> Admob:smallBanner:NoInventory_L_Ecpm :: "},
    {"QZ >> Admob:smallBanner:Displayed_H_Ecpm", "QZ >> Admob:smallBanner:Displayed_M_Ecpm",
     "QZ >> Admob:smallBanner:Displayed_L_Ecpm"},
    {"QZ >> Admob:smallBanner:Closed_H_Ecpm", "QZ >> Admob:smallBanner:Closed_M_Ecpm",
     "QZ >> Admob:smallBanner:Closed_L_Ecpm"},
    {"QZ >> Admob:smallBanner:ShowCall_H_Ecpm", "QZ >> Admob:smallBanner:ShowCall_M_Ecpm",
     "QZ >> Admob:smallBanner:ShowCall_L_Ecpm"},
    {"QZ >> Admob:smallBanner:WillDisplay", "QZ >> Admob:smallBanner:WillDisplay_M_Ecpm",
     "QZ >> Admob:smallBanner:WillDisplay_L_Ecpm"},
    "QZ >> Admob:smallBanner:Hide",
    "",
    "",
    "Small Banner Error: ",
    {E::LoadSmallBanner_H_Ecpm, E::LoadSmallBanner_M_Ecpm, E::LoadSmallBanner_L_Ecpm},
    {E::SmallBannerLoaded_H_Ecpm, E::SmallBannerLoaded_M_Ecpm, E::SmallBannerLoaded_L_Ecpm},
    {E::SmallBannerNoInventory_H_Ecpm, E::SmallBannerNoInventory_M_Ecpm, E::SmallBannerNoInventory_L_Ecpm},
    {E::SmallBannerDisplayed_H_Ecpm, E::SmallBannerDisplayed_M_Ecpm, E::SmallBannerDisplayed_L_Ecpm},
    {E::SmallBannerClosed_H_Ecpm, E::SmallBannerClosed_M_Ecpm, E::SmallBannerClosed_L_Ecpm},
    {E::ShowSmallBanner_H_Ecpm, E::ShowSmallBanner_M_Ecpm, E::ShowSmallBanner_L_Ecpm},
    E::SmallBannerClicked,
};
// The Low loaded text is empty: a Low fill writes no log line, but its analytics code is still
// sent. The closed text is the same for the three tiers, so only the code tells which tier closed.
const BannerFormat kMedium{
    "mediumBanner",
    {"QZ >> Admob:mediumBanner:LoadRequest_H_Ecpm", "QZ >> Admob:mediumBanner:LoadRequest_M_Ecpm",
     "QZ >> Admob:mediumBanner:LoadRequest_L_Ecpm"},
    {"QZ >> Admob:mediumBanner:Loaded_H_Ecpm", "QZ >> Admob:mediumBanner:Loaded_M_Ecpm", ""},
    {"QZ >> Admob:mediumBanner:NoInventory_H_Ecpm :: ", "QZ >> Admob:mediumBanner:NoInventory_M_Ecpm :: ",
     "QZ >> Admob:mediumBanner:NoInventory_L_Ecpm :: "},
    {"QZ >> Admob:mediumBanner:Displayed_H_Ecpm", "QZ >> Admob:mediumBanner:Displayed_M_Ecpm",
     "QZ >> Admob:mediumBanner:Displayed_L_Ecpm"},
    {"QZ >> Admob:mediumBanner:Closed", "QZ >> Admob:mediumBanner:Closed", "QZ >> Admob:mediumBanner:Closed"},
    {"QZ >> Admob:mediumBanner:ShowCall_H_Ecpm", "QZ >> Admob:mediumBanner:ShowCall_M_Ecpm",
     "QZ >> Admob:mediumBanner:ShowCall_L_Ecpm"},
    {"QZ >> Admob:mediumBanner:WillDisplay_H_Ecpm", "QZ >> Admob:mediumBanner:WillDisplay_M_Ecpm",
     "QZ >> Admob:mediumBanner:WillDisplay_L_Ecpm"},
    "QZ >> Admob:mediumBanner:Hide",
    "",
    "",
    "Medium Banner Error: ",
    {E::LoadMediumBanner_H_Ecpm, E::LoadMediumBanner_M_Ecpm, E::LoadMediumBanner_L_Ecpm},
    {E::MediumBannerLoaded_H_Ecpm, E::MediumBannerLoaded_M_Ecpm, E::MediumBannerLoaded_L_Ecpm},
    {E::MediumBannerNoInventory_H_Ecpm, E::MediumBannerNoInventory_M_Ecpm, E::MediumBannerNoInventory_L_Ecpm},
    {E::MediumBannerDisplayed_H_Ecpm, E::MediumBannerDisplayed_M_Ecpm, E::MediumBannerDisplayed_L_Ecpm},
    {E::MediumBannerClosed_H_Ecpm, E::MediumBannerClosed_M_Ecpm, E::MediumBannerClosed_L_Ecpm},
    {E::ShowMediumBanner_H_Ecpm, E::ShowMediumBanner_M_Ecpm, E::ShowMediumBanner_L_Ecpm},
    E::MediumBannerClicked,
};
// The Medium opening text is empty, so that event shows up only as its analytics code. The failure
// prefix is empty too, which makes this the one format whose show lets an exception pass on to the
// caller.
const BannerFormat kAdaptive{
    "smallAdaptiveBanner",
    {"QZ >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm",
     "QZ >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm",
     "QZ >> Admob:smallAdaptiveBanner:LoadRequest_L_Ecpm"},
    {"QZ >> Admob:smallAdaptiveBanner:Loaded_H_Ecpm", "QZ >> Admob:smallAdaptiveBanner:Loaded_M_Ecpm",
     "QZ >> Admob:smallAdaptiveBanner:Loaded_L_Ecpm"},
    {"QZ >> Admob:smallAdaptiveBanner:NoInventory_H_Ecpm :: ",
     "QZ >> Admob:smallAdaptiveBanner:NoInventory_M_Ecpm :: ",
     "QZ >> Admob:smallAdaptiveBanner:NoInventory_L_Ecpm :: "},
    {"QZ >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm", "",
     "QZ >> Admob:smallAdaptiveBanner:Displayed_L_Ecpm"},
    {"QZ >> Admob:smallAdaptiveBanner:Closed", "QZ >> Admob:smallAdaptiveBanner:Closed",
     "QZ >> Admob:smallAdaptiveBanner:Closed"},
    {"QZ >> Admob:smallAdaptiveBanner:ShowCall_H_Ecpm", "QZ >> Admob:smallAdaptiveBanner:ShowCall_M_Ecpm",
     "QZ >> Admob:smallAdaptiveBanner:ShowCall_L_Ecpm"},
    {"QZ >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm",
     "QZ >> Admob:smallAdaptiveBanner:WillDisplay_M_Ecpm",
     "QZ >> Admob:smallAdaptiveBanner:WillDisplay_L_Ecpm"},
    "QZ >> Admob:smallAdaptiveBanner:Hide",
    "QZ >> Admob:smallAdaptiveBanner:AdNotLoaded_L_Ecpm",
    "QZ >> Admob:smallAdaptiveBanner:Clicked",
    "",
    {E::LoadSmallAdaptiveBanner_H_Ecpm, E::LoadSmallAdaptiveBanner_M_Ecpm, E::LoadSmallAdaptiveBanner_L_Ecpm},
    {E::SmallAdaptiveBannerLoaded_H_Ecpm, E::SmallAdaptiveBannerLoaded_M_Ecpm,
     E::SmallAdaptiveBannerLoaded_L_Ecpm},
    {E::SmallAdaptiveBannerNoInventory_H_Ecpm, E::SmallAdaptiveBannerNoInventory_M_Ecpm,
     E::SmallAdaptiveBannerNoInventory_L_Ecpm},
    {E::SmallAdaptiveBannerDisplayed_H_Ecpm, E::SmallAdaptiveBannerDisplayed_M_Ecpm,
     E::SmallAdaptiveBannerDisplayed_L_Ecpm},
    {E::SmallAdaptiveBannerClosed_H_Ecpm, E::SmallAdaptiveBannerClosed_M_Ecpm,
     E::SmallAdaptiveBannerClosed_L_Ecpm},
    {E::ShowSmallAdaptiveBanner_H_Ecpm, E::ShowSmallAdaptiveBanner_M_Ecpm, E::ShowSmallAdaptiveBanner_L_Ecpm},
    E::SmallAdaptiveBannerClicked,
};
// In this table a request, loaded or displayed line without a tier suffix belongs to High, while
// the closed, hide and clicked lines name no tier at all. The not-loaded line has no suffix
// either, but it is written for Low.
const BannerFormat kSmart{
    "smallSmartBanner",
    {"QZ >> Admob:smallSmartBanner:LoadRequest", "QZ >> Admob:smallSmartBanner:LoadRequest_M_Ecpm",
     "QZ >> Admob:smallSmartBanner:LoadRequest_L_Ecpm"},
    {"QZ >> Admob:smallSmartBanner:Loaded", "QZ >> Admob:smallSmartBanner:Loaded_M_Ecpm)",
     "QZ >> Admob:smallSmartBanner:Loaded_L_Ecpm)"},
    {"QZ >> Admob:smallSmartBanner:NoInventory_H_Ecpm :: ",
     "QZ >> Admob:smallSmartBanner:NoInventory_M_Ecpm :: ",
     "QZ >> Admob:smallSmartBanner:NoInventory_L_Ecpm :: "},
    {"QZ >> Admob:smallSmartBanner:Displayed", "QZ >> Admob:smallSmartBanner:Displayed_M_Ecpm",
     "QZ >> Admob:smallSmartBanner:Displayed_L_Ecpm"},
    {"QZ >> Admob:smallSmartBanner:Closed", "QZ >> Admob:smallSmartBanner:Closed",
     "QZ >> Admob:smallSmartBanner:Closed"},
    {"QZ >> Admob:smallSmartBanner:ShowCall_H_Ecpm", "QZ >> Admob:smallSmartBanner:ShowCall_M_Ecpm",
     "QZ >> Admob:smallSmartBanner:ShowCall_L_Ecpm"},
    {"QZ >> Admob:smallSmartBanner:WillDisplay_H_Ecpm", "QZ >> Admob:smallSmartBanner:WillDisplay_M_Ecpm",
     "QZ >> Admob:smallSmartBanner:WillDisplay_L_Ecpm"},
    "QZ >> Admob:smallSmartBanner:Hide",
    "QZ >> Admob:smallSmartBanner:AdNotLoaded",
    "QZ >> Admob:smallSmartBanner:Clicked",
    "Small Smart Banner Error: ",
    {E::LoadSmallSmartBanner_H_Ecpm, E::LoadSmallSmartBanner_M_Ecpm, E::LoadSmallSmartBanner_L_Ecpm},
    {E::SmallSmartBannerLoaded_H_Ecpm, E::SmallSmartBannerLoaded_M_Ecpm, E::SmallSmartBannerLoaded_L_Ecpm},
    {E::SmallSmartBannerNoInventory_H_Ecpm, E::SmallSmartBannerNoInventory_M_Ecpm,
     E::SmallSmartBannerNoInventory_L_Ecpm},
    {E::SmallSmartBannerDisplayed_H_Ecpm, E::SmallSmartBannerDisplayed_M_Ecpm,
     E::SmallSmartBannerDisplayed_L_Ecpm},
    {E::SmallSmartBannerClosed_H_Ecpm, E::SmallSmartBannerClosed_M_Ecpm, E::SmallSmartBannerClosed_L_Ecpm},
    {E::ShowSmallSmartBanner_H_Ecpm, E::ShowSmallSmartBanner_M_Ecpm, E::ShowSmallSmartBanner_L_Ecpm},
    E::SmallSmartBannerClicked,
};

// Picks the table by the numeric value of the kind, so the order here must stay that of
// BannerKind: Small 0, Medium 1, Adaptive 2, Smart 3.
const BannerFormat& format(Kind k) {
    static const std::array<const BannerFormat*, 4> all{&kSmall, &kMedium, &kAdaptive, &kSmart};
    return *all[static_cast<int>(k)];
}

// Gives the addresses of a format's three tier flags in tier order, so that callers can loop over
// them by index. The flags are class-wide: a change made through these pointers is seen by
// whatever else reads them, not just by one manager.
std::array<bool*, 3> flags(Kind k) {
    switch (k) {
        case Kind::Small:
            return {&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm};
        case Kind::Medium:
            return {&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm};
        case Kind::Adaptive:
            return {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm,
                    &M::SmallAdaptiveBanner_Low_Ecpm};
        // Smart leaves the switch and is answered by the return after it, so the function gives a
        // result on every path. The helpers below use the same shape.
        case Kind::Smart:
            break;
    }
    return {&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm, &M::SmallSmartBanner_Low_Ecpm};
}

// The Medium and Low hooks.
std::array<RequestHook*, 2> hooks(Kind k) {
    // Index 0 is the hook that starts the Medium request and index 1 the one that starts the Low
    // request. High has no hook, since a walk starts there by a plain load call.
    switch (k) {
        case Kind::Small:
            return {&M::SmallBannerMediumECPM, &M::SmallBannerLowEcpm};
        case Kind::Medium:
            return {&M::MediumbannerMediumEcpm, &M::MediumbannerLowEcpm};
        case Kind::Adaptive:
            return {&M::SmallAdaptivebannerMediumEcpm, &M::SmallAdaptivebannerLowEcpm};
        case Kind::Smart:
            break;
    }
    return {&M::SmallsmartBannermediumEcpm, &M::SmallsmartBannerLowEcpm};
}

// Returns a reference into the statuses that MediationHandler shares, so bannerHandled can assign
// through the call and code that knows only the interface sees the result.
AdLoadingStatus& status(Kind k) {
    switch (k) {
        case Kind::Small:
            return MediationHandler::smallBannerStatus;
        case Kind::Medium:
            return MediationHandler::mediumBannerStatus;
        case Kind::Adaptive:
            return MediationHandler::smallAdaptiveBannerStatus;
        case Kind::Smart:
            break;
    }
    return MediationHandler::smallSmartBannerStatus;
}

// Finds the tier by scanning from High down, so if several flags were set the highest would win.
// With no flag set the result is empty, and both bannerRequest and bannerShow then do nothing.
std::optional<Tier> current(Kind k) {
    auto f = flags(k);
    for (int i = 0; i < 3; ++i)
        if (*f[i]) return static_cast<Tier>(i);
    return std::nullopt;
}

// Writes the three flags together, which keeps exactly one of them set. For Medium the result is
// false, true, false. Setting a single flag by hand would leave the old tier set as well, and
// current() might go on reporting it.
void makeCurrent(Kind k, Tier t) {
    auto f = flags(k);
    for (int i = 0; i < 3; ++i)
        *f[i] = i == static_cast<int>(t);
}

// The hook that a request at `t` subscribes to, and that the tier's events take it back from.
RequestHook* nextHook(Kind k, Tier t) {
    // Low ends the walk, so it has no next hook, and the two-element array has no third entry to
    // index. For the others the tier's own number is the index of the next tier's hook: High is 0
    // and gives the Medium hook, Medium is 1 and gives the Low hook.
    if (t == Tier::Low) return nullptr;
    return hooks(k)[static_cast<int>(t)];
}

// Lets a table switch off one log line with an empty text. The pointer is read without a test, so
// a table entry must be a text and not null.
void line(const char* text) {
    if (*text) Log::info(text);
}

// The adaptive and smart banners span the screen's width. Their waterfall differs from the small
// and medium banners': they load without waiting for the SDK to be ready, log the request event
// after subscribing the next tier rather than before, replace the view they had, and the lowest tier
// loads again when it is asked to show before it has loaded.
bool isFullWidthBanner(Kind k) {
    return k == Kind::Adaptive || k == Kind::Smart;
}

// The name under which a format's load is put on a hook and later taken off. Both sides get it
// from here, because a removal with a different text would not name the same entry.
const char* loadOperation(Kind k) {
    switch (k) {
        case Kind::Small:
            return "LoadSmallBanner";
        case Kind::Medium:
            return "LoadMediumBanner";
        case Kind::Adaptive:
            return "LoadSmallAdaptiveBanner";
        case Kind::Smart:
            break;
    }
    return "LoadSmallSmartBanner";
}

// Maps a banner kind to its place in the manager's waterfall tracks, which also hold the
// full-screen formats. The two enums number the banners differently, Small being 0 in one and 4 in
// the other, so a cast would pick the wrong track.
AdmobAdsManager::WaterfallFormat waterfallFormat(Kind k) {
    using F = AdmobAdsManager::WaterfallFormat;
    switch (k) {
        case Kind::Small:
            return F::SmallBanner;
        case Kind::Medium:
            return F::MediumBanner;
        case Kind::Adaptive:
            return F::AdaptiveBanner;
        case Kind::Smart:
            return F::SmartBanner;
    }
    // Reached only with a value outside the enum, since the four kinds return above.
    return F::SmallBanner;
}

}  // namespace

// Reads the class-wide flags, so the answer does not depend on which manager is asked. It is empty
// when no tier flag is set.
std::optional<AdmobAdsManager::Tier> AdmobAdsManager::bannerTier(BannerKind kind) const {
    return current(kind);
}

// Returns the member itself rather than a copy of the pointer, so bannerRequest can put a new view
// in place and the destroy operation can empty it. The reference can hold null until the first
// request at that tier.
AdmobAdsManager::Banner& AdmobAdsManager::bannerSlot(BannerKind kind, Tier tier) {
    // A table of member pointers, one row for each kind and one column for each tier, both in enum
    // order. For Adaptive and Low it gives row 2, column 2, which is SmallAdaptiveBannerLowEcpm.
    static constexpr std::array<std::array<Banner AdmobAdsManager::*, 3>, 4> slots{{
        {&M::SmallBanner_High_ECPM, &M::SmallBanner_Medium_ECPM, &M::SmallBanner_Low_ECPM},
        {&M::MediumBannerHighEcpm, &M::MediumBannerMediumEcpm, &M::MediumBannerLowEcpm},
        {&M::SmallAdaptiveBannerhighEcpm, &M::SmallAdaptiveBannerMediumEcpm, &M::SmallAdaptiveBannerLowEcpm},
        {&M::SmallSmartBannerHighEcpm, &M::SmallSmartBannermediumEcpm, &M::SmallSmartBannerLowEcpm},
    }};
    return this->*slots[static_cast<int>(kind)][static_cast<int>(tier)];
}

// Means that the format's current load has filled, not that a view exists or is on screen. The
// small and medium flags are shared by the class, while the adaptive and smart ones belong to each
// manager.
bool& AdmobAdsManager::bannerLoadedFlag(BannerKind kind) {
    switch (kind) {
        case BannerKind::Small:
            return isSmallBannerLoaded;
        case BannerKind::Medium:
            return isMediumBannerLoaded;
        case BannerKind::Adaptive:
            return isSmallAdaptiveBannerLoaded;
        case BannerKind::Smart:
            break;
    }
    return isSmallSmartBannerLoaded;
}

// Makes one request at the format's current tier. It takes no tier, so the same call serves a game
// request, a next-tier hook and a retry; what differs is the flag that is set when it runs. The
// refusals below are silent and come before any change of state, so a refused call leaves the
// hooks, the slot and the track as they were.
void AdmobAdsManager::bannerRequest(BannerKind kind) {
    const bool fullWidth = isFullWidthBanner(kind);
    // The adaptive and smart banners do not wait for the SDK to be ready.
    if (!fullWidth && !isAdmobInitialized) return;
    // A banner that has already filled is not requested again: the loaded flag stays up until a
    // failed load, or for the adaptive banner the destroy operation, lowers it.
    if (!PreferenceManager::GetAdsStatus() || bannerLoadedFlag(kind) || AdTypes != AdType::Ad || !online())
        return;
    auto tier = current(kind);
    if (!tier) return;
    // The track belongs to the format, not to the tier, so the three requests of one walk report
    // to the same track.
    WaterfallTrack& track = trackOf(waterfallFormat(kind));
    if (track.waiting(adClock())) return;  // the backoff's retry walks
    const BannerFormat& f = format(kind);
    const int t = static_cast<int>(*tier);

    // Told only once the checks have passed, so a refused call does not count as a request.
    track.requested(adClock());
    line(f.request[t]);
    if (!fullWidth) AdmobGA_Helper::GA_Log(f.evRequest[t]);
    static constexpr std::array<void (AdmobAdsManager::*)(), 4> loads{
        &M::LoadSmallBanner, &M::LoadMediumBanner, &M::LoadSmallAdaptiveBanner, &M::LoadSmallSmartBanner};
    // Subscribes before the load starts, so that the hook already holds this load when a no fill
    // invokes it. A request at High goes on the Medium hook and one at Medium on the Low hook. At
    // Low there is no hook and the walk ends with this request.
    if (RequestHook* h = nextHook(kind, *tier))
        h->add(subscription(loadOperation(kind), loads[static_cast<int>(kind)]));
    if (fullWidth) AdmobGA_Helper::GA_Log(f.evRequest[t]);

    Banner& slot = bannerSlot(kind, *tier);
    // The slot is about to be overwritten. Destroying the old view first takes it down while the
    // manager still has a pointer to it.
    if (fullWidth && slot) slot->destroy();

    // The ids are picked through member pointers, so they are read from whichever id set ADMOB_ID
    // holds when the request is made.
    const std::array<std::string AdmobId::*, 3> smallIds{&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM,
                                                         &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
                                                         &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM};
    const std::array<std::string AdmobId::*, 3> mediumIds{&AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
                                                          &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
                                                          &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM};
    // Only the medium banner has ad units of its own; the adaptive and smart banners share the
    // small banner's. The index applies to the chosen array before the member is read, so an
    // adaptive request at Medium takes smallIds[1], the medium small-banner id.
    const std::string& unit = ADMOB_ID.*(kind == BannerKind::Medium ? mediumIds : smallIds)[t];

    // These defaults are what the small banner uses. The adaptive and smart banners keep the top
    // position and change the size.
    ads_sdk::AdSize size = ads_sdk::AdSize::banner();
    auto position = ads_sdk::AdPosition::Top;
    switch (kind) {
        case BannerKind::Small:
            break;
        case BannerKind::Medium:
            size = ads_sdk::AdSize::mediumRectangle();
            // Only where the view is created: bannerShow moves it to the position its caller asks
            // for.
            position = ads_sdk::AdPosition::BottomLeft;
            break;
        case BannerKind::Adaptive: {
            // The orientation comes from the application's configuration, not from the device, and
            // LandscapeLeft stands for landscape in general. The width is the full screen, so the
            // orientation is what the anchored size is worked out from.
            const bool portrait = app().config().portrait;
            size = ads_sdk::AdSize::anchoredAdaptive(
                portrait ? ads_sdk::ScreenOrientation::Portrait : ads_sdk::ScreenOrientation::LandscapeLeft,
                ads_sdk::AdSize::kFullWidth);
            break;
        }
        case BannerKind::Smart:
            size = ads_sdk::AdSize::smartBanner();
            break;
    }
    // Every request makes a new view, even at a tier that had one. The slot has to be filled
    // before the binding, which reaches the view through the slot's member.
    slot = sdk().createBanner(unit, size, position);
    // Handlers go on before loadAd, because the SDK reports on its own thread and could answer
    // before a later binding was in place. Since the view is new, it is bound just once here and
    // needs no bindOnce check.
    bindBanner(kind, *tier);
    slot->loadAd(ads_sdk::AdRequest{});
    // Every banner but the adaptive one waits hidden for a show call; the adaptive one shows at the
    // top as soon as it fills.
    if (kind != BannerKind::Adaptive) slot->hide();
}

// The one place where a banner event changes state; the handlers at the end of the file lead here
// on the main thread. It moves the tier, the loaded flag, the status and the hook subscription
// together. The tier passed in is that of the view that raised the event, which need not be the
// current one.
void AdmobAdsManager::bannerHandled(BannerKind kind, Tier tier, AdEventKind event,
                                    const std::string& failure) {
    // A late event of a tier that is no longer current changes nothing.
    if (current(kind) != tier) return;
    const BannerFormat& f = format(kind);
    const int t = static_cast<int>(tier);
    const bool fullWidth = isFullWidthBanner(kind);
    RequestHook* next = nextHook(kind, tier);
    // Removes the subscription that bannerRequest made, matched by this manager and the load's
    // name. At Low nothing was subscribed, so it does nothing.
    auto takeBack = [&] {
        if (next) next->remove(this, loadOperation(kind));
    };
    switch (event) {
        case AdEventKind::Loaded:
            trackOf(waterfallFormat(kind)).filled(adClock());
            status(kind) = AdLoadingStatus::Loaded;
            line(f.loaded[t]);
            AdmobGA_Helper::GA_Log(f.evLoaded[t]);
            // This tier has an ad, so the next tier must not be asked on its behalf. Left in the
            // hook, the load would run again on a later invoke.
            takeBack();
            // From here the ready query answers true and bannerRequest turns further calls away.
            bannerLoadedFlag(kind) = true;
            break;
        case AdEventKind::FailedToLoad:
            // The medium banner reports NotLoaded where the other three report NoInventory, so
            // code that reads the statuses cannot test for one value across the formats.
            status(kind) =
                kind == BannerKind::Medium ? AdLoadingStatus::NotLoaded : AdLoadingStatus::NoInventory;
            trackOf(waterfallFormat(kind)).noFill(adClock(), failure);
            Log::info(std::string(f.noFill[t]) + failure);
            AdmobGA_Helper::GA_Log(f.evNoFill[t]);
            // Has to be lowered before a hook is invoked below: the hook leads back into
            // bannerRequest, which returns early while the flag is up.
            bannerLoadedFlag(kind) = false;
            // The subscription of the failed request stays in its hook until a later loaded, opening
            // or closed event of that tier takes it back.
            if (tier == Tier::High) {
                // The tier moves before the hook runs, because the load that the hook calls reads
                // the current tier. After a High no fill the flags go from true, false, false to
                // false, true, false, and the request that follows uses index 1. In the other
                // order it would ask for High again.
                makeCurrent(kind, Tier::Medium);
                hooks(kind)[0]->invoke();
            } else if (tier == Tier::Medium) {
                // The same step one tier down: the Low hook calls the load, which now finds Low
                // and subscribes to nothing further.
                makeCurrent(kind, Tier::Low);
                hooks(kind)[1]->invoke();
            } else {
                // The small and medium banners start their next walk at High, while the adaptive
                // and smart ones ask for Low again. No request is made here; the next one comes
                // from a caller or from the manager's retry after its wait.
                if (!fullWidth) makeCurrent(kind, Tier::High);
                walkFailed(waterfallFormat(kind), f.tag);
            }
            break;
        // Opening changes neither the tier nor the loaded flag; it only reports and clears the
        // subscription.
        case AdEventKind::Opening:
            line(f.opening[t]);
            AdmobGA_Helper::GA_Log(f.evOpening[t]);
            takeBack();
            break;
        case AdEventKind::Closed:
            line(f.closed[t]);
            AdmobGA_Helper::GA_Log(f.evClosed[t]);
            takeBack();
            // The loaded flag is not touched by a close. What changes for the small and medium
            // banners is the slot that the next show looks in, which is High's again.
            if (!fullWidth) makeCurrent(kind, Tier::High);
            break;
        case AdEventKind::Paid:
            // The format's single text is used whatever the tier, and the amount paid does not
            // reach this method.
            line(f.paid);
            AdmobGA_Helper::GA_Log(f.evPaid);
            takeBack();
            break;
    }
}

// Shows the view of the current tier, at the position asked for. It needs the SDK to be ready for
// every format, although the adaptive and smart banners may be requested before that.
void AdmobAdsManager::bannerShow(BannerKind kind, BannerPosition pos) {
    const BannerFormat& f = format(kind);
    // The work sits in a lambda so that it can run either bare or inside the try block at the end
    // without being written twice.
    auto body = [&] {
        if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized || AdTypes != AdType::Ad) return;
        auto tier = current(kind);
        if (!tier) return;
        const int t = static_cast<int>(*tier);
        // Logged before the slot is looked at, so a show call is counted even when there is no
        // view to show.
        line(f.showCall[t]);
        AdmobGA_Helper::GA_Log(f.evShowCall[t]);
        Banner& view = bannerSlot(kind, *tier);
        // Tests for a view, not for a fill. A slot is filled as soon as the request is made, so a
        // banner whose load is still running is shown too.
        if (view) {
            line(f.willDisplay[t]);
            // The medium banner is shown without being hidden first; the others are hidden and
            // then shown again even if they are already on screen.
            if (kind != BannerKind::Medium) view->hide();
            view->show();
            // Replaces the position the view was created with, or the one from an earlier show.
            view->setPosition(pos);
        } else if (isFullWidthBanner(kind) && *tier == Tier::Low) {
            // Starts a load instead of a show, and only at Low: with no view at High or Medium the
            // call ends after its show-call line. The position is not kept for later, and a smart
            // banner created by this load stays hidden until another show call.
            line(f.notLoaded);
            if (kind == BannerKind::Adaptive)
                LoadSmallAdaptiveBanner();
            else
                LoadSmallSmartBanner();
        }
    };
    // True for the adaptive banner alone, whose exceptions then reach the caller.
    if (!*f.failure) return body();
    try {
        body();
    } catch (const std::exception& e) {
        // The failure is logged and dropped, so the caller of a small, medium or smart show cannot
        // tell that it failed. Only exceptions derived from std::exception are held back.
        Log::info(std::string(f.failure) + e.what());
    }
}

// Hides views without destroying them or changing the tier or the loaded flag, so a later show can
// bring the same view back without a new request.
void AdmobAdsManager::bannerHide(BannerKind kind) {
    const BannerFormat& f = format(kind);
    // The smart banner hides only the view of its current tier. Views that other tiers still hold
    // in their slots are left as they are.
    if (kind == BannerKind::Smart) {
        auto tier = current(kind);
        if (!tier) return;
        if (Banner& v = bannerSlot(kind, *tier)) {
            Log::info(f.hide);
            v->hide();
        }
        return;
    }
    // An earlier walk can leave views in several slots, since a no fill moves the tier on without
    // emptying the slot. Going through the three of them also hides a view whose tier is no longer
    // current.
    for (Tier t : {Tier::High, Tier::Medium, Tier::Low})
        if (Banner& v = bannerSlot(kind, t)) {
            Log::info(f.hide);
            v->hide();
        }
}

// Chooses the attachment method for a slot. Rows follow BannerKind and columns follow Tier, so
// Medium and Low give BindMediumBannerEvents3. A wrong entry would attach handlers that report
// another tier, and bannerHandled would then drop or misapply the events.
void AdmobAdsManager::bindBanner(BannerKind kind, Tier tier) {
    static constexpr std::array<std::array<void (AdmobAdsManager::*)(), 3>, 4> binds{{
        {&M::BindSmallBannerEvents, &M::BindSmallBannerEvents2, &M::BindSmallBannerEvents3},
        {&M::BindMediumBannerEvents, &M::BindMediumBannerEvents2, &M::BindMediumBannerEvents3},
        {&M::BindSmallAdaptiveBannerEvents, &M::BindSmallAdaptiveBannerEvents2,
         &M::BindSmallAdaptiveBannerEvents3},
        {&M::BindSmallSmartBannerEvents, &M::BindSmallSmartBannerEvents2, &M::BindSmallSmartBannerEvents3},
    }};
    (this->*binds[static_cast<int>(kind)][static_cast<int>(tier)])();
}

// ---- interface operations

bool AdmobAdsManager::IsSmallBannerReady() {
    // The ready queries answer from the flag that bannerHandled sets on a fill. They do not look
    // at the view or at whether ads are switched on, which bannerShow checks for itself.
    return isSmallBannerLoaded;
}
bool AdmobAdsManager::IsMediumBannerReady() {
    return isMediumBannerLoaded;
}
bool AdmobAdsManager::IsSmallAdaptiveBannerReady() {
    return isSmallAdaptiveBannerLoaded;
}
bool AdmobAdsManager::IsSmallSmartBannerReady() {
    return isSmallSmartBannerLoaded;
}
// The four load methods are also what the hooks call, through the member pointers that
// bannerRequest subscribes. They therefore take no arguments and leave the choice of tier to the
// flags.
void AdmobAdsManager::LoadSmallBanner() {
    bannerRequest(BannerKind::Small);
}
void AdmobAdsManager::LoadMediumBanner() {
    bannerRequest(BannerKind::Medium);
}
void AdmobAdsManager::LoadSmallAdaptiveBanner() {
    bannerRequest(BannerKind::Adaptive);
}
// Not part of the mediation interface: only code that knows this class can ask for a smart banner
// directly. Through the interface, its load starts from a show call that finds no view at Low.
void AdmobAdsManager::LoadSmallSmartBanner() {
    bannerRequest(BannerKind::Smart);
}
void AdmobAdsManager::ShowSmallBanner(BannerPosition pos) {
    bannerShow(BannerKind::Small, pos);
}
// Can throw where the other three shows log the failure, because the adaptive table has no failure
// prefix.
void AdmobAdsManager::ShowSmallAdaptiveBanner(BannerPosition pos) {
    bannerShow(BannerKind::Adaptive, pos);
}
void AdmobAdsManager::ShowSmallSmartBanner(BannerPosition pos) {
    bannerShow(BannerKind::Smart, pos);
}
void AdmobAdsManager::ShowMediumBanner(BannerPosition pos) {
    bannerShow(BannerKind::Medium, pos);
}
void AdmobAdsManager::HideSmallBannerEvent() {
    bannerHide(BannerKind::Small);
}
void AdmobAdsManager::HideSmallAdaptiveBannerEvent() {
    bannerHide(BannerKind::Adaptive);
}
// Acts on the current tier's view alone, unlike the other three hide operations.
void AdmobAdsManager::HideSmallSmartBannerEvent() {
    bannerHide(BannerKind::Smart);
}
void AdmobAdsManager::HideMediumBannerEvent() {
    bannerHide(BannerKind::Medium);
}

// Takes the adaptive banner down for good, where the hide operation keeps its views. It goes
// through the three slots because an earlier walk may have left views in more than one, and it is
// harmless when they are empty. The waterfall track is not changed, so a wait that is running
// still holds back the next request.
void AdmobAdsManager::DestroySmallAdaptiveBannerEvent() {
    for (Tier t : {Tier::High, Tier::Medium, Tier::Low})
        if (Banner& v = bannerSlot(BannerKind::Adaptive, t)) {
            Log::info("QZ >> Admob:smallAdaptiveBanner:Hide");
            // Destroys first and then lets go of the pointer; once it is reset, the manager has no
            // way to reach the view. The empty slot also keeps a later show from using a destroyed
            // view.
            v->destroy();
            v.reset();
        }
    // Without this the next request would be turned away as already loaded, although no view is
    // left.
    isSmallAdaptiveBannerLoaded = false;
    // The next request starts a new walk from High. Events still on their way from a Medium or Low
    // view are then ignored, since their tier is not current.
    makeCurrent(BannerKind::Adaptive, Tier::High);
}

// ---- attachment: loaded, failed to load, opening, closed (and paid for adaptive and smart)

void AdmobAdsManager::BindSmallBannerEvents() {
    // The attachment methods use their slot without a null test, so the view must exist first;
    // bannerRequest creates it just before. In this family a name without a number is for High, 2
    // is for Medium and 3 for Low, and each method attaches the handlers with the same ending.
    auto& v = *SmallBanner_High_ECPM;
    attach(v.onAdLoaded, &M::SmallBanner_HandleOnAdLoaded);
    attach(v.onAdFailedToLoad, &M::SmallBanner_HandleOnAdFailedToLoad);
    attach(v.onAdOpening, &M::SmallBanner_HandleOnAdOpened);
    attach(v.onAdClosed, &M::SmallBanner_HandleOnAdClosed);
}
void AdmobAdsManager::BindSmallBannerEvents2() {
    auto& v = *SmallBanner_Medium_ECPM;
    attach(v.onAdLoaded, &M::SmallBanner_HandleOnAdLoaded2);
    attach(v.onAdFailedToLoad, &M::SmallBanner_HandleOnAdFailedToLoad2);
    attach(v.onAdOpening, &M::SmallBanner_HandleOnAdOpened2);
    attach(v.onAdClosed, &M::SmallBanner_HandleOnAdClosed2);
}
void AdmobAdsManager::BindSmallBannerEvents3() {
    auto& v = *SmallBanner_Low_ECPM;
    attach(v.onAdLoaded, &M::SmallBanner_HandleOnAdLoaded3);
    attach(v.onAdFailedToLoad, &M::SmallBanner_HandleOnAdFailedToLoad3);
    attach(v.onAdOpening, &M::SmallBanner_HandleOnAdOpened3);
    attach(v.onAdClosed, &M::SmallBanner_HandleOnAdClosed3);
}
// The medium banner attaches the same four events as the small one. A paid event from either of
// them has no handler and goes unreported.
void AdmobAdsManager::BindMediumBannerEvents() {
    auto& v = *MediumBannerHighEcpm;
    attach(v.onAdLoaded, &M::MediumBanner_HandleOnAdLoaded);
    attach(v.onAdFailedToLoad, &M::MediumBanner_HandleOnAdFailedToLoad);
    attach(v.onAdOpening, &M::MediumBanner_HandleOnAdOpened);
    attach(v.onAdClosed, &M::MediumBanner_HandleOnAdClosed);
}
void AdmobAdsManager::BindMediumBannerEvents2() {
    auto& v = *MediumBannerMediumEcpm;
    attach(v.onAdLoaded, &M::MediumBanner_HandleOnAdLoaded2);
    attach(v.onAdFailedToLoad, &M::MediumBanner_HandleOnAdFailedToLoad2);
    attach(v.onAdOpening, &M::MediumBanner_HandleOnAdOpened2);
    attach(v.onAdClosed, &M::MediumBanner_HandleOnAdClosed2);
}
void AdmobAdsManager::BindMediumBannerEvents3() {
    auto& v = *MediumBannerLowEcpm;
    attach(v.onAdLoaded, &M::MediumBanner_HandleOnAdLoaded3);
    attach(v.onAdFailedToLoad, &M::MediumBanner_HandleOnAdFailedToLoad3);
    attach(v.onAdOpening, &M::MediumBanner_HandleOnAdOpened3);
    attach(v.onAdClosed, &M::MediumBanner_HandleOnAdClosed3);
}
// The adaptive banner's handlers have no format in their names: HandleAdLoaded and the others
// without a prefix are its own, and the smart banner's carry SmartBanner_.
void AdmobAdsManager::BindSmallAdaptiveBannerEvents() {
    auto& v = *SmallAdaptiveBannerhighEcpm;
    attach(v.onAdLoaded, &M::HandleAdLoaded);
    attach(v.onAdFailedToLoad, &M::HandleAdFailedToLoad);
    attach(v.onAdOpening, &M::HandleAdOpened);
    attach(v.onAdClosed, &M::HandleAdClosed);
    // Despite its name, the handler answers the paid event, and bannerHandled receives it as
    // AdEventKind::Paid.
    attach(v.onPaidEvent, &M::HandleAdLeftApplication);
}
void AdmobAdsManager::BindSmallAdaptiveBannerEvents2() {
    auto& v = *SmallAdaptiveBannerMediumEcpm;
    attach(v.onAdLoaded, &M::HandleAdLoaded2);
    attach(v.onAdFailedToLoad, &M::HandleAdFailedToLoad2);
    attach(v.onAdOpening, &M::HandleAdOpened2);
    attach(v.onAdClosed, &M::HandleAdClosed2);
    attach(v.onPaidEvent, &M::HandleAdLeftApplication2);
}
void AdmobAdsManager::BindSmallAdaptiveBannerEvents3() {
    auto& v = *SmallAdaptiveBannerLowEcpm;
    attach(v.onAdLoaded, &M::HandleAdLoaded3);
    attach(v.onAdFailedToLoad, &M::HandleAdFailedToLoad3);
    attach(v.onAdOpening, &M::HandleAdOpened3);
    attach(v.onAdClosed, &M::HandleAdClosed3);
    attach(v.onPaidEvent, &M::HandleAdLeftApplication3);
}
// The smart banner attaches five events like the adaptive one, but to its own handlers, so that
// the kind they report picks the smart flags, slots and texts.
void AdmobAdsManager::BindSmallSmartBannerEvents() {
    auto& v = *SmallSmartBannerHighEcpm;
    attach(v.onAdLoaded, &M::SmartBanner_HandleAdLoaded);
    attach(v.onAdFailedToLoad, &M::SmartBanner_HandleAdFailedToLoad);
    attach(v.onAdOpening, &M::SmartBanner_HandleAdOpened);
    attach(v.onAdClosed, &M::SmartBanner_HandleAdClosed);
    attach(v.onPaidEvent, &M::SmartBanner_HandleAdLeftApplication);
}
void AdmobAdsManager::BindSmallSmartBannerEvents2() {
    auto& v = *SmallSmartBannermediumEcpm;
    attach(v.onAdLoaded, &M::SmartBanner_HandleAdLoaded2);
    attach(v.onAdFailedToLoad, &M::SmartBanner_HandleAdFailedToLoad2);
    attach(v.onAdOpening, &M::SmartBanner_HandleAdOpened2);
    attach(v.onAdClosed, &M::SmartBanner_HandleAdClosed2);
    attach(v.onPaidEvent, &M::SmartBanner_HandleAdLeftApplication2);
}
void AdmobAdsManager::BindSmallSmartBannerEvents3() {
    auto& v = *SmallSmartBannerLowEcpm;
    attach(v.onAdLoaded, &M::SmartBanner_HandleAdLoaded3);
    attach(v.onAdFailedToLoad, &M::SmartBanner_HandleAdFailedToLoad3);
    attach(v.onAdOpening, &M::SmartBanner_HandleAdOpened3);
    attach(v.onAdClosed, &M::SmartBanner_HandleAdClosed3);
    attach(v.onPaidEvent, &M::SmartBanner_HandleAdLeftApplication3);
}

// ---- SDK-thread handlers: hand over to the main thread

void AdmobAdsManager::SmallBanner_HandleOnAdLoaded() {
    // The handlers from here on differ only in the kind, tier and event they name. The tier is
    // fixed by the method and not read from the flags, because the flags may have moved on by the
    // time the closure runs; bannerHandled compares the two then.
    post([this] { bannerHandled(BannerKind::Small, Tier::High, AdEventKind::Loaded); });
}
void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad(const FailArgs& args) {
    // The text is made now, on the SDK's thread, and the closure keeps its own copy. The arguments
    // come by reference and may be gone when the main thread runs the closure.
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Small, Tier::High, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::SmallBanner_HandleOnAdOpened() {
    post([this] { bannerHandled(BannerKind::Small, Tier::High, AdEventKind::Opening); });
}
void AdmobAdsManager::SmallBanner_HandleOnAdClosed() {
    post([this] { bannerHandled(BannerKind::Small, Tier::High, AdEventKind::Closed); });
}
// Medium's handlers. Their failures lead to the Low request, whereas those of the unnumbered
// handlers lead to the Medium one.
void AdmobAdsManager::SmallBanner_HandleOnAdLoaded2() {
    post([this] { bannerHandled(BannerKind::Small, Tier::Medium, AdEventKind::Loaded); });
}
void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad2(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Small, Tier::Medium, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::SmallBanner_HandleOnAdOpened2() {
    post([this] { bannerHandled(BannerKind::Small, Tier::Medium, AdEventKind::Opening); });
}
void AdmobAdsManager::SmallBanner_HandleOnAdClosed2() {
    post([this] { bannerHandled(BannerKind::Small, Tier::Medium, AdEventKind::Closed); });
}
// Low's handlers. A failure here ends the walk and puts the small banner back at High.
void AdmobAdsManager::SmallBanner_HandleOnAdLoaded3() {
    post([this] { bannerHandled(BannerKind::Small, Tier::Low, AdEventKind::Loaded); });
}
void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad3(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Small, Tier::Low, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::SmallBanner_HandleOnAdOpened3() {
    post([this] { bannerHandled(BannerKind::Small, Tier::Low, AdEventKind::Opening); });
}
void AdmobAdsManager::SmallBanner_HandleOnAdClosed3() {
    post([this] { bannerHandled(BannerKind::Small, Tier::Low, AdEventKind::Closed); });
}
// The medium format at the High tier: Medium as a kind and Medium as a tier are separate enums,
// and both appear in the handlers below.
void AdmobAdsManager::MediumBanner_HandleOnAdLoaded() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::High, AdEventKind::Loaded); });
}
void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Medium, Tier::High, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::MediumBanner_HandleOnAdOpened() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::High, AdEventKind::Opening); });
}
void AdmobAdsManager::MediumBanner_HandleOnAdClosed() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::High, AdEventKind::Closed); });
}
void AdmobAdsManager::MediumBanner_HandleOnAdLoaded2() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::Medium, AdEventKind::Loaded); });
}
void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad2(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Medium, Tier::Medium, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::MediumBanner_HandleOnAdOpened2() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::Medium, AdEventKind::Opening); });
}
void AdmobAdsManager::MediumBanner_HandleOnAdClosed2() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::Medium, AdEventKind::Closed); });
}
void AdmobAdsManager::MediumBanner_HandleOnAdLoaded3() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::Low, AdEventKind::Loaded); });
}
// Ends the medium banner's walk: the tier goes back to High and no further hook is invoked.
void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad3(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Medium, Tier::Low, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::MediumBanner_HandleOnAdOpened3() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::Low, AdEventKind::Opening); });
}
void AdmobAdsManager::MediumBanner_HandleOnAdClosed3() {
    post([this] { bannerHandled(BannerKind::Medium, Tier::Low, AdEventKind::Closed); });
}
// Start of the adaptive banner's handlers, whose names do not mention the format.
void AdmobAdsManager::HandleAdLoaded() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::High, AdEventKind::Loaded); });
}
void AdmobAdsManager::HandleAdFailedToLoad(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Adaptive, Tier::High, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::HandleAdOpened() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::High, AdEventKind::Opening); });
}
void AdmobAdsManager::HandleAdClosed() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::High, AdEventKind::Closed); });
}
// The event's value is not named or passed on, so the report says that the view was paid for but
// not how much.
void AdmobAdsManager::HandleAdLeftApplication(const ads_sdk::AdValueEventArgs&) {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::High, AdEventKind::Paid); });
}
void AdmobAdsManager::HandleAdLoaded2() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Medium, AdEventKind::Loaded); });
}
void AdmobAdsManager::HandleAdFailedToLoad2(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Adaptive, Tier::Medium, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::HandleAdOpened2() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Medium, AdEventKind::Opening); });
}
void AdmobAdsManager::HandleAdClosed2() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Medium, AdEventKind::Closed); });
}
void AdmobAdsManager::HandleAdLeftApplication2(const ads_sdk::AdValueEventArgs&) {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Medium, AdEventKind::Paid); });
}
void AdmobAdsManager::HandleAdLoaded3() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Low, AdEventKind::Loaded); });
}
// After this failure the adaptive banner stays at Low, so its next request asks for the Low unit
// again.
void AdmobAdsManager::HandleAdFailedToLoad3(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Adaptive, Tier::Low, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::HandleAdOpened3() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Low, AdEventKind::Opening); });
}
void AdmobAdsManager::HandleAdClosed3() {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Low, AdEventKind::Closed); });
}
void AdmobAdsManager::HandleAdLeftApplication3(const ads_sdk::AdValueEventArgs&) {
    post([this] { bannerHandled(BannerKind::Adaptive, Tier::Low, AdEventKind::Paid); });
}
// Start of the smart banner's handlers. They report to the same method as the adaptive ones and
// differ from them in the kind.
void AdmobAdsManager::SmartBanner_HandleAdLoaded() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::High, AdEventKind::Loaded); });
}
void AdmobAdsManager::SmartBanner_HandleAdFailedToLoad(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Smart, Tier::High, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::SmartBanner_HandleAdOpened() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::High, AdEventKind::Opening); });
}
void AdmobAdsManager::SmartBanner_HandleAdClosed() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::High, AdEventKind::Closed); });
}
void AdmobAdsManager::SmartBanner_HandleAdLeftApplication(const ads_sdk::AdValueEventArgs&) {
    post([this] { bannerHandled(BannerKind::Smart, Tier::High, AdEventKind::Paid); });
}
void AdmobAdsManager::SmartBanner_HandleAdLoaded2() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Medium, AdEventKind::Loaded); });
}
void AdmobAdsManager::SmartBanner_HandleAdFailedToLoad2(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Smart, Tier::Medium, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::SmartBanner_HandleAdOpened2() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Medium, AdEventKind::Opening); });
}
void AdmobAdsManager::SmartBanner_HandleAdClosed2() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Medium, AdEventKind::Closed); });
}
void AdmobAdsManager::SmartBanner_HandleAdLeftApplication2(const ads_sdk::AdValueEventArgs&) {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Medium, AdEventKind::Paid); });
}
void AdmobAdsManager::SmartBanner_HandleAdLoaded3() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Low, AdEventKind::Loaded); });
}
// Leaves the smart banner at Low, which is also the tier at which a show call without a view
// starts a new load.
void AdmobAdsManager::SmartBanner_HandleAdFailedToLoad3(const FailArgs& args) {
    post([this, text = args.toString()] {
        bannerHandled(BannerKind::Smart, Tier::Low, AdEventKind::FailedToLoad, text);
    });
}
void AdmobAdsManager::SmartBanner_HandleAdOpened3() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Low, AdEventKind::Opening); });
}
void AdmobAdsManager::SmartBanner_HandleAdClosed3() {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Low, AdEventKind::Closed); });
}
// Low has no next hook, so this event is reported and nothing is taken back.
void AdmobAdsManager::SmartBanner_HandleAdLeftApplication3(const ads_sdk::AdValueEventArgs&) {
    post([this] { bannerHandled(BannerKind::Smart, Tier::Low, AdEventKind::Paid); });
}

}  // namespace fh
