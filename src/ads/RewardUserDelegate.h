// The reward callback the rewarded show operations take: no arguments, no result, run on the main
// thread. A reward is paid once: the callback runs at most once, however often it or any copy of it is
// called, so a handler that reports one reward twice, late, or through a copy pays nothing more, and
// whoever gives the reward needs no guard of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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
        : once_(std::make_shared<Once>(Once{std::function<void()>(std::move(callback)), false})) {
        if (!once_->callback) once_.reset();
    }

    explicit operator bool() const { return once_ != nullptr; }
    // Whether it has run (in any copy).
    bool spent() const { return once_ && once_->spent; }

    void operator()() const {
        if (!once_ || once_->spent) return;
        once_->spent = true;
        // Held for the call: the callback may start a new show, which replaces the slot keeping it.
        const std::shared_ptr<Once> keep = once_;
        keep->callback();
    }

private:
    struct Once {
        std::function<void()> callback;
        bool spent = false;
    };
    std::shared_ptr<Once> once_;
};

}  // namespace fh
