// Waiting routines: C++20 coroutines that a component starts and the frame loop resumes.
//
//   Routine Hunt::pick() {
//       while (alive) {
//           co_await WaitForSeconds{rng.range(10.f, 30.f)};   // game time: stops at time scale 0
//           ...
//       }
//   }
//   startRoutine(pick());
//
// A routine runs at once up to its first wait, then resumes at the Timers stage of the frame. It ends when
// its component is destroyed or the component's object is deactivated; its locals are destroyed then.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace fh {

namespace detail {
// A routine's coroutine frame, taken from and given back to the frames of routines that ended: a
// routine started again and again in play (a creature's break-off after every bite) takes no new
// memory once one of its size has run.
void* takeRoutineFrame(std::size_t size);
void giveRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;               // length of a timed wait, read when the wait begins
    std::function<bool()> condition;  // for Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        static void* operator new(std::size_t size) { return detail::takeRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::giveRoutineFrame(frame, size);
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time (scaled; does not advance while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(double s) {
    return {{RoutineWait::Kind::GameTime, s, {}}};
}
// Seconds of unscaled time.
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) {
    return {{RoutineWait::Kind::RealTime, s, {}}};
}
// The next frame's routine step.
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
// The first routine step at which the condition holds (tested once per frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace fh
