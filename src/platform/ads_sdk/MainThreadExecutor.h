// The SDK's main-thread executor: one lock-guarded queue of closures, drained once per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace fh::ads_sdk {

class MainThreadExecutor {
public:
    // Any thread. The closure runs on the main thread at the next drain.
    void enqueue(std::function<void()> closure);
    // Main thread, once per frame (the SDK's AdsDispatch hook): takes the whole queue under the
    // lock, releases it, then runs the taken closures in the order they were enqueued. A closure
    // enqueued while they run waits for the next drain. Returns how many ran.
    std::size_t drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace fh::ads_sdk
