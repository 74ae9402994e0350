// One format's recent waterfall history.
#include "ads/WaterfallTrack.h"

#include "ads/AdPacing.h"

namespace fh {

// Times one format's requests and counts its failed walks in a row. Each request stamps its time,
// and the next fill or no fill turns that stamp into a latency. A failed walk may set a retry
// time, which a fill clears.
void WaterfallTrack::requested(double now) {
    ++requests_;
    requestedAt_ = now;
}

void WaterfallTrack::answered(double now) {
    // Without an open request the last latency stays: asked at 10.0 and answered at 10.2 gives
    // 0.2, and a second answer changes nothing.
    if (requestedAt_ >= 0) latency_ = now - requestedAt_;
    requestedAt_ = -1;
}

void WaterfallTrack::filled(double now) {
    answered(now);
    failedWalks_ = 0;
    retryAt_ = -1;
}

void WaterfallTrack::noFill(double now, std::string text) {
    answered(now);
    lastNoFill_ = std::move(text);
}

double WaterfallTrack::walkFailed(double now, const AdPacing& pacing) {
    ++failedWalks_;
    const double wait = pacing.backoffAfter(failedWalks_);
    retryAt_ = wait > 0 ? now + wait : -1;
    return wait;
}

bool WaterfallTrack::retryDue(double now) {
    if (retryAt_ < 0 || now < retryAt_) return false;
    retryAt_ = -1;
    return true;
}

}  // namespace fh
