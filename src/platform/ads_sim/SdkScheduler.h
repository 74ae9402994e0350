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
    // Stops the thread; work not yet run is dropped. When the last owner of the SDK lets go on the
    // SDK thread itself (inside a piece of work), the thread is left to finish that piece and end.
    ~SdkScheduler();
    SdkScheduler(const SdkScheduler&) = delete;
    SdkScheduler& operator=(const SdkScheduler&) = delete;

    // Any thread. `due` is on the SDK clock (seconds). On the virtual clock, work scheduled from any
    // thread but the SDK's waits for the next advanceTo even when it is due already, so it never
    // runs while the main thread is busy elsewhere.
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
    // Shared with the thread, so that the thread can outlive the scheduler (see the destructor).
    struct Core {
        bool virtualClock = true;
        std::mutex mutex;
        std::condition_variable wake;  // the thread: new work, more time, stop
        std::condition_variable idle;  // advanceTo: nothing more due
        std::priority_queue<Item, std::vector<Item>, Later> queue;
        std::vector<Item> inbox;  // virtual clock: scheduled off the SDK thread since the last advance
        std::uint64_t nextSeq = 0;
        double granted = 0;
        bool running = false;  // the thread is inside a piece of work
        double workTime = -1;
        bool stop = false;
        std::thread::id threadId;
        std::chrono::steady_clock::time_point start;

        double realNow() const;
        bool dueLocked(double limit) const;
    };
    static void run(const std::shared_ptr<Core>& core);

    std::shared_ptr<Core> core_;
    std::thread thread_;
};

}  // namespace fh::ads_sdk
