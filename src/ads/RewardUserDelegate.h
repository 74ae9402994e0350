// The reward callback the rewarded show operations take: no arguments, no result, run on the main
// thread; calling an empty one does nothing. Whoever shows the ad pays at most once per shown ad
// (the ad manager hands a showing's callback over once, however often the SDK reports the reward),
// so the callback itself keeps no count and whoever gives the reward needs no guard of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace fh {

class RewardUserDelegate {
public:
    RewardUserDelegate() = default;
    RewardUserDelegate(std::nullptr_t) {}  // no callback
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RewardUserDelegate> &&
                                                std::is_invocable_v<std::decay_t<F>&>>>
    RewardUserDelegate(F callback)  // any callable, as a std::function takes
        : callback_(std::move(callback)) {}

    explicit operator bool() const { return static_cast<bool>(callback_); }

    void operator()() const {
        if (callback_) callback_();
    }

private:
    std::function<void()> callback_;
};

}  // namespace fh
