// The SDK's own thread: runs the SDK's work (answers to loads, events) at given times on the SDK
// clock, off the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace fh::ads_sdk {

// Two clocks drive it. On a virtual clock (headless runs and tests) work runs only up to the time
// the main loop last granted with advanceTo, which waits until every piece due by then has run, so
// a run is repeatable. On the real clock (window mode) the thread runs work as its time comes.
// Work due at the same time runs in the order it was scheduled.
class SdkScheduler {
public:
    explicit SdkScheduler(bool virtualClock);
    ~SdkScheduler();  // stops the thread; work not yet run is dropped
    SdkScheduler(const SdkScheduler&) = delete;
    SdkScheduler& operator=(const SdkScheduler&) = delete;

    // Any thread. `due` is on the SDK clock (seconds).
    void schedule(double due, std::function<void()> work);
    // Virtual clock only, main thread: grant time up to `now` and wait until the SDK thread has run
    // everything due by then (including work that work scheduled). Real clock: returns at once.
    void advanceTo(double now);
    // The time granted so far (virtual), or the seconds since the scheduler started (real).
    double grantedTime() const;
    // On the SDK thread while running work: the time that work was due. Otherwise -1.
    double currentWorkTime() const;
    bool onSdkThread() const;
    // Seconds since start on the real clock.
    double realNow() const;
    std::size_t pending() const;

private:
    struct Item {
        double due;
        std::uint64_t seq;
        std::function<void()> work;
    };
    struct Later {
        bool operator()(const Item& a, const Item& b) const {
            return a.due > b.due || (a.due == b.due && a.seq > b.seq);
        }
    };
    void run();
    bool dueLocked(double limit) const;

    const bool virtual_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the thread: new work, more time, stop
    std::condition_variable idle_;  // advanceTo: nothing more due
    std::priority_queue<Item, std::vector<Item>, Later> queue_;
    std::uint64_t nextSeq_ = 0;
    double granted_ = 0;
    bool running_ = false;  // the thread is inside a piece of work
    double workTime_ = -1;
    bool stop_ = false;
    std::thread::id threadId_;
    std::chrono::steady_clock::time_point start_;
    std::thread thread_;
};

}  // namespace fh::ads_sdk
