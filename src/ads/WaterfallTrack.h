// What one ad format's waterfall has done lately, for the waterfall overlay and the backoff: when the
// last request went out, how long its answer took, the last no fill's text, and how many whole walks
// in a row found nothing. Main thread only; times are seconds on the app's real-time clock.
#pragma once

#include <string>

namespace fh {

struct AdPacing;

class WaterfallTrack {
public:
    void requested(double now);
    void filled(double now);  // a tier loaded: the walk ends well and the backoff starts over
    void noFill(double now, std::string text);
    // The whole walk found nothing. With the backoff on, the next walk waits; returns the wait in
    // seconds (0 when the backoff is off).
    double walkFailed(double now, const AdPacing& pacing);

    // Whether a new walk must wait for the backoff now.
    bool waiting(double now) const { return retryAt_ >= 0 && now < retryAt_; }
    // True once when the wait is over: the manager walks again then.
    bool retryDue(double now);

    int requests() const { return requests_; }
    double latency() const { return latency_; }  // of the last answer; -1 before the first
    const std::string& lastNoFill() const { return lastNoFill_; }
    int failedWalks() const { return failedWalks_; }
    double retryAt() const { return retryAt_; }  // -1: no wait

private:
    void answered(double now);

    int requests_ = 0;
    double requestedAt_ = -1;
    double latency_ = -1;
    std::string lastNoFill_;
    int failedWalks_ = 0;
    double retryAt_ = -1;
};

}  // namespace fh
