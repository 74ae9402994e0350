// An SDK event: a list of handlers that the SDK raises on its own threads.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace fh::ads_sdk {

// Handlers are attached on the main thread and called on the SDK thread that raises the event, in
// the order they were attached. Attaching the same handler twice makes it run twice per event, as
// with the real SDK; nothing removes a handler but the event's owner dying.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Any thread.
    void add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    AdEvent& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    std::size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    // Calls every handler on the calling thread, over the list as it stood when the raise began, so
    // a handler may attach more without deadlocking or running them in this raise.
    void raise(Args... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const Handler& h : handlers)
            if (h) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace fh::ads_sdk
