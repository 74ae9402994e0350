// The SDK's own thread.
#include "platform/ads_sdk/SdkScheduler.h"

namespace fh::ads_sdk {

namespace {
// Work due within this of the granted time counts as due: frame times are sums of 1/60 s steps.
constexpr double kEpsilon = 1e-9;
}  // namespace

SdkScheduler::SdkScheduler(bool virtualClock)
    : virtual_(virtualClock), start_(std::chrono::steady_clock::now()) {
    // The new thread's first act in run() is to take this mutex, so it cannot go on until thread_
    // has been assigned.
    std::lock_guard lock(mutex_);
    thread_ = std::thread([this] { run(); });
}

SdkScheduler::~SdkScheduler() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

double SdkScheduler::realNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdkScheduler::schedule(double due, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.push({due, nextSeq_++, std::move(work)});
    }
    wake_.notify_all();
}

// The caller holds mutex_. With the tolerance, work due at 0.2 counts as due at a limit of
// 0.1999999999.
bool SdkScheduler::dueLocked(double limit) const {
    return !queue_.empty() && queue_.top().due <= limit + kEpsilon;
}

void SdkScheduler::advanceTo(double now) {
    if (!virtual_) return;
    std::unique_lock lock(mutex_);
    // Granted time never moves back: an earlier `now` leaves it as it is.
    if (now > granted_) granted_ = now;
    wake_.notify_all();
    // An item being run has already left the queue, so running_ is checked too; it may still
    // schedule more work due by now. Calling this from inside a piece of work would wait on
    // itself.
    idle_.wait(lock, [&] { return stop_ || (!running_ && !dueLocked(granted_)); });
}

double SdkScheduler::grantedTime() const {
    if (!virtual_) return realNow();
    std::lock_guard lock(mutex_);
    return granted_;
}

double SdkScheduler::currentWorkTime() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == threadId_ ? workTime_ : -1;
}

bool SdkScheduler::onSdkThread() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == threadId_;
}

std::size_t SdkScheduler::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void SdkScheduler::run() {
    std::unique_lock lock(mutex_);
    threadId_ = std::this_thread::get_id();
    while (!stop_) {
        const double limit = virtual_ ? granted_ : realNow();
        if (dueLocked(limit)) {
            // priority_queue::top is const; the work is moved out through a copy of the item.
            Item item = queue_.top();
            queue_.pop();
            running_ = true;
            // Work sees its own due time, not the granted one: due at 0.2 with 0.5 granted,
            // currentWorkTime() gives 0.2.
            workTime_ = item.due;
            // The work may call schedule(), which takes this same non-recursive mutex.
            lock.unlock();
            item.work();
            item.work = nullptr;  // its captures die off the lock as well
            lock.lock();
            running_ = false;
            workTime_ = -1;
            // Looks at the queue again before idle_ is signalled, so work the item scheduled runs
            // first if it is due.
            continue;
        }
        idle_.notify_all();
        if (virtual_ || queue_.empty()) {
            wake_.wait(lock);
        } else {
            auto when = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(queue_.top().due));
            wake_.wait_until(lock, when);
        }
    }
    idle_.notify_all();
}

}  // namespace fh::ads_sdk
