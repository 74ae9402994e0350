// Next-tier request hooks.
#include "ads/RequestHook.h"

namespace fh {

void RequestHook::add(Subscription s) {
    subs_.push_back(std::move(s));
}

void RequestHook::remove(const void* target, const std::string& operation) {
    for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
        if (it->target == target && it->operation == operation) {
            subs_.erase(std::next(it).base());
            return;
        }
}

void RequestHook::invoke() const {
    // A copy, because a subscription's load adds to and removes from hooks while it runs.
    const std::vector<Subscription> snapshot = subs_;
    for (const Subscription& s : snapshot)
        if (s.call) s.call();
}

}  // namespace fh
