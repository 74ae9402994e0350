// The waterfall overlay's lines.
#include "ads/WaterfallOverlay.h"

#include <cstdio>

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

namespace fh {

namespace {

using M = AdmobAdsManager;
using F = AdmobAdsManager::WaterfallFormat;

// The first flag set wins, from high to low: false, true, true gives "Medium".
const char* tierName(bool high, bool medium, bool low) {
    return high ? "High" : medium ? "Medium" : low ? "Low" : "none";
}

}  // namespace

// The order matters, because lateUpdate pairs entry i with rows[i]; moving an entry moves its line
// on screen.
const std::vector<WaterfallOverlay::Format>& WaterfallOverlay::formats() {
    static const std::vector<Format> list{
        {F::Interstitial, "iad"},
        {F::Video, "vad"},
        {F::Rewarded, "rad"},
        {F::RewardedInterstitial, "riad"},
        {F::SmallBanner, "smallBanner"},
        {F::AdaptiveBanner, "smallAdaptiveBanner"},
        {F::SmartBanner, "smallSmartBanner"},
        {F::MediumBanner, "mediumBanner"},
    };
    return list;
}

// Builds one line from two sources: tier flags, statuses and hooks are class-wide, while latency,
// last no-fill and retry time come from this manager's track. `now` must be on the same clock as
// the track's retryAt().
std::string WaterfallOverlay::describe(const AdmobAdsManager& m, const Format& f, double now) {
    // These defaults stand for a format without tiers: the rewarded interstitial sets only its
    // status, so it keeps "single unit" and its null hooks leave the hook counts out.
    const char* tier = "single unit";
    AdLoadingStatus status = AdLoadingStatus::NotLoaded;
    const RequestHook* medium = nullptr;
    const RequestHook* low = nullptr;
    switch (f.format) {
        case F::Interstitial:
            tier = tierName(M::Interstitial_High, M::Interstitial_Medium, M::Interstitial_Low);
            status = MediationHandler::iAdStatus;
            // The hooks are pointed to, not copied, as only their sizes are read. Each case sets
            // both or neither, which is why testing `medium` alone is enough before `low` is used.
            medium = &M::mediumECPM, low = &M::lowEcpm;
            break;
        case F::Video:
            tier = tierName(M::Video_High_Ecpm, M::Video_Medium_Ecpm, M::Video_Low_Ecpm);
            status = MediationHandler::vAdStatus;
            medium = &M::videomediumEcpm, low = &M::videoLowEcpm;
            break;
        case F::Rewarded:
            tier = tierName(M::RewardVideo_High_ECPM, M::RewardVideo_Medium_Ecpm, M::RewardVideo_Low_Ecpm);
            status = MediationHandler::rAdStatus;
            medium = &M::RewardVideoMediumECPM, low = &M::RewardVideoLowECPM;
            break;
        case F::RewardedInterstitial:
            status = MediationHandler::riAdStatus;
            break;
        case F::SmallBanner:
            tier = tierName(M::SmallBanner_High_Ecpm, M::SmallBanner_Medium_Ecpm, M::SmallBanner_LowEcpm);
            status = MediationHandler::smallBannerStatus;
            medium = &M::SmallBannerMediumECPM, low = &M::SmallBannerLowEcpm;
            break;
        case F::AdaptiveBanner:
            tier = tierName(M::smallAdaptiveBanner_High_Ecpm, M::SmallAdaptiveBanner_Medium_Ecpm,
                            M::SmallAdaptiveBanner_Low_Ecpm);
            status = MediationHandler::smallAdaptiveBannerStatus;
            medium = &M::SmallAdaptivebannerMediumEcpm, low = &M::SmallAdaptivebannerLowEcpm;
            break;
        case F::SmartBanner:
            tier = tierName(M::SmallSmartBanner_High_Ecpm, M::SmallSmartBanner_Medium_Ecpm,
                            M::SmallSmartBanner_Low_Ecpm);
            status = MediationHandler::smallSmartBannerStatus;
            medium = &M::SmallsmartBannermediumEcpm, low = &M::SmallsmartBannerLowEcpm;
            break;
        case F::MediumBanner:
            tier = tierName(M::MediumBanner_High_Ecpm, M::MediumBanner_Medium_Ecpm, M::MediumBanner_Low_Ecpm);
            status = MediationHandler::mediumBannerStatus;
            medium = &M::MediumbannerMediumEcpm, low = &M::MediumbannerLowEcpm;
            break;
    }
    const WaterfallTrack& t = m.track(f.format);
    std::string line = std::string(f.tag) + "  " + tier + "  " + FieldCodec<AdLoadingStatus>::get(status);
    // Medium count first, then low: two medium subscriptions and no low one read "hooks 2/0".
    if (medium) line += "  hooks " + std::to_string(medium->size()) + "/" + std::to_string(low->size());
    char number[48];
    // A negative latency means no answer so far; zero is a real answer and prints as "0.00 s".
    if (t.latency() >= 0) {
        std::snprintf(number, sizeof number, "  %.2f s", t.latency());
        line += number;
    } else {
        line += "  no answer yet";
    }
    if (!t.lastNoFill().empty()) line += "  no fill: " + t.lastNoFill();
    if (t.waiting(now)) {
        // Rounded to whole seconds, so 12.4 s left reads "12 s" and the last moments read "0 s".
        std::snprintf(number, sizeof number, "  next walk in %.0f s", t.retryAt() - now);
        line += number;
    }
    return line;
}

void WaterfallOverlay::start() {
    // Brings the panel into line with `shown` at the start, whatever state it was built in.
    if (panel) panel->setActive(shown);
}

void WaterfallOverlay::update() {
    if (app().input().keyUp("F3")) toggle();
}

void WaterfallOverlay::toggle() {
    // The flag flips even without a panel, and lateUpdate goes by the flag, so no text is built
    // while the overlay is off.
    shown = !shown;
    if (panel) panel->setActive(shown);
}

void WaterfallOverlay::lateUpdate() {
    if (!shown) return;
    // Fetched anew on each call, so the rows follow a manager that appears, goes or is replaced
    // while the overlay is open.
    const AdmobAdsManager* m = AdmobAdsManager::instance;
    const double now = app().time().realtimeSinceStartup();
    const auto& list = formats();
    // Stops at the shorter list: three rows show the first three formats. A null row skips its own
    // format without shifting the rest.
    for (std::size_t i = 0; i < rows.size() && i < list.size(); ++i)
        if (rows[i])
            rows[i]->text = m ? describe(*m, list[i], now) : std::string(list[i].tag) + "  no ad manager";
}

}  // namespace fh
