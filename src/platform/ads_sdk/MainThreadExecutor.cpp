// The SDK's main-thread executor.
#include "platform/ads_sdk/MainThreadExecutor.h"

#include <utility>

namespace fh::ads_sdk {

void MainThreadExecutor::enqueue(std::function<void()> closure) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(closure));
}

std::size_t MainThreadExecutor::drain() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(queue_);
    }
    // Run outside the lock: a closure may enqueue, and SDK threads must not wait on game code.
    for (auto& closure : taken)
        if (closure) closure();
    return taken.size();
}

std::size_t MainThreadExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace fh::ads_sdk
