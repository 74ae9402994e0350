// A next-tier request hook: an ordered list of subscriptions, each a callback with no arguments.
// Two subscriptions are equal when they name the same target object and operation. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fh {

class RequestHook {
public:
    struct Subscription {
        const void* target = nullptr;
        std::string operation;
        std::function<void()> call;
    };

    // Appends; the same subscription may be added several times.
    void add(Subscription s);
    // Takes away the most recently added equal subscription; nothing when there is none.
    void remove(const void* target, const std::string& operation);
    // Calls every subscription in the order added, over the list as it stood when the call began:
    // subscriptions added or removed meanwhile do not change this run.
    void invoke() const;

    bool empty() const { return subs_.empty(); }
    std::size_t size() const { return subs_.size(); }
    void clear() { subs_.clear(); }

private:
    std::vector<Subscription> subs_;
};

}  // namespace fh
