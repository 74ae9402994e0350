// Delayed calls and waiting routines of components.
#include "platform/core/Timers.h"

#include <algorithm>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fh {

namespace detail {

namespace {

// Ended frames by size, 64 bytes a class, each list linked through the frames themselves; larger
// frames come from the heap every time. Each thread keeps its own lists. Under AddressSanitizer
// every frame comes from the heap, so that a use of an ended routine's locals is still caught.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif

struct EndedFrame {
    EndedFrame* next;
};
thread_local EndedFrame* endedFrames[kFrameClasses] = {};

std::size_t frameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}

}  // namespace

void* takeRoutineFrame(std::size_t size) {
    const std::size_t c = frameClass(size);
    if (!kKeepFrames || c >= kFrameClasses) return ::operator new(size);
    if (EndedFrame* f = endedFrames[c]) {
        endedFrames[c] = f->next;
        return f;
    }
    return ::operator new(c* kFrameGrain);
}

void giveRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = frameClass(size);
    if (!kKeepFrames || c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    endedFrames[c] = new (frame) EndedFrame{endedFrames[c]};
}

}  // namespace detail

// Room for the routines a scene runs at once, so that starting one in play does not grow the lists.
Timers::Timers(const Time& time) : time_(time) {
    routines_.reserve(32);
    spare_.reserve(32);
}

// Keeps delayed calls and suspended coroutines for components and runs those that have come due. A
// started routine runs at once through resume, which turns its next wait into a deadline, frame
// number or condition; runRoutines tests that and calls resume again. The coroutine handles are
// owned here, and a null handle marks an ended entry until runRoutines sweeps it out.
Timers::~Timers() {
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
}

std::uint32_t Timers::nameId(std::string_view name) {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<std::uint32_t>(i);
    names_.emplace_back(name);
    return static_cast<std::uint32_t>(names_.size() - 1);
}

void Timers::addCall(Component& c, std::string_view name, double delay, std::function<void()> fn) {
    if (c.destroyed()) return;
    calls_.push_back({&c, nameId(name), time_.time() + std::max(0.0, delay), nextCallSeq_++, std::move(fn)});
}

void Timers::cancelCalls(const Component& c, const std::string* name) {
    std::erase_if(calls_,
                  [&](const DelayedCall& d) { return d.owner == &c && (!name || names_[d.name] == *name); });
}

bool Timers::hasCall(const Component& c, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& d) { return d.owner == &c && names_[d.name] == name; });
}

void Timers::runDelayedCalls() {
    // Calls scheduled while these run wait for the next frame, even with no delay.
    const std::uint64_t lastSeq = nextCallSeq_;
    const double now = time_.time() + Time::kEpsilon;
    for (;;) {
        // Searches afresh each round because a call may add or cancel others. The earliest due
        // wins, and equal times go by seq: of 5 and 7, 5 runs first.
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it)
            if (it->seq < lastSeq && it->due <= now &&
                (best == calls_.end() || it->due < best->due ||
                 (it->due == best->due && it->seq < best->seq)))
                best = it;
        if (best == calls_.end()) break;
        // Moved out and erased first, so the function can change calls_ without touching itself.
        DelayedCall call = std::move(*best);
        calls_.erase(best);
        if (!call.owner->destroyed()) call.fn();
    }
}

void Timers::startRoutine(Component& c, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    if (c.destroyed() || !c.gameObject().activeInHierarchy()) {
        Log::warning("Routine not started: " + c.gameObject().name() + " is inactive");
        h.destroy();
        return;
    }
    // An ended routine's entry is used again: starting one in play takes no new memory.
    if (spare_.empty()) {
        routines_.push_back(std::make_unique<RoutineEntry>());
    } else {
        routines_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        *routines_.back() = RoutineEntry{};
    }
    RoutineEntry& e = *routines_.back();
    e.owner = &c;
    e.handle = h;
    resume(e);
}

void Timers::resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    // A finished coroutine stays suspended at its end, so done() can be asked before its frame is
    // destroyed.
    if (e.killed || e.handle.done()) {
        e.handle.destroy();
        e.handle = {};
        return;
    }
    RoutineWait& w = e.handle.promise().wait;
    e.kind = w.kind;
    switch (w.kind) {
        case RoutineWait::Kind::GameTime:
            // Counted from the moment of suspension: a 0.5 s wait begun at 2.0 ends at 2.5.
            e.until = time_.time() + w.seconds;
            break;
        case RoutineWait::Kind::RealTime:
            e.until = time_.unscaledTime() + w.seconds;
            break;
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None:
            e.frame = time_.frameCount() + 1;
            break;
        case RoutineWait::Kind::Until:
            e.condition = std::move(w.condition);
            break;
    }
}

// Leaves the entries in place, because a routine may call this while runRoutines is looping over
// them.
void Timers::killRoutines(const Component& c) {
    for (auto& e : routines_) {
        if (e->owner != &c || !e->handle) continue;
        if (e->running) {
            e->killed = true;  // destroyed as soon as it suspends
        } else {
            e->handle.destroy();
            e->handle = {};
        }
    }
}

void Timers::runRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.running) continue;
        bool ready = false;
        switch (e.kind) {
            case RoutineWait::Kind::GameTime:
                ready = time_.time() + Time::kEpsilon >= e.until;
                break;
            case RoutineWait::Kind::RealTime:
                ready = time_.unscaledTime() + Time::kEpsilon >= e.until;
                break;
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::None:
                ready = time_.frameCount() >= e.frame;
                break;
            case RoutineWait::Kind::Until:
                ready = e.condition && e.condition();
                break;
        }
        if (ready) resume(e);
    }
    // The ended ones go to the spares; the others keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->handle) std::swap(routines_[kept++], routines_[i]);
    for (std::size_t i = kept; i < routines_.size(); ++i)
        spare_.push_back(std::move(routines_[i]));
    routines_.resize(kept);
}

}  // namespace fh
