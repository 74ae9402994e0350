// What the SDK's threaded and browser schedulers share: when work counts as due, and the real clock
// both read.
#include "platform/ads_sim/SdkScheduler.h"

namespace fh::ads_sdk {

namespace {
// Work due within this of the granted time counts as due: frame times are sums of 1/60 s steps.
constexpr double kEpsilon = 1e-9;
}  // namespace

double SdkScheduler::Core::realNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SdkScheduler::Core::dueLocked(double limit) const {
    return !queue.empty() && queue.top().due <= limit + kEpsilon;
}

double SdkScheduler::realNow() const {
    return core_->realNow();
}

}  // namespace fh::ads_sdk
