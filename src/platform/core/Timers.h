// Delayed calls and waiting routines of components: scheduled by the components, run by the frame at
// its timers stage, each group in the order it was scheduled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace fh {

class Component;
class Time;

class Timers {
public:
    explicit Timers(const Time& time);
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Runs `fn` after `delay` seconds of game time, unless `owner` is destroyed first.
    void addCall(Component& owner, std::string_view name, double delay, std::function<void()> fn);
    // Cancels the owner's calls named `name`, or all of them when `name` is null.
    void cancelCalls(const Component& owner, const std::string* name);
    bool hasCall(const Component& owner, const std::string& name) const;

    // Runs the routine up to its first wait; it waits from then on. A routine of an inactive or
    // destroyed component is not started (with a warning).
    void startRoutine(Component& owner, Routine routine);
    // Ends the owner's routines; one that is running now ends as soon as it suspends.
    void killRoutines(const Component& owner);

    // The calls due on the game clock, then the routines whose wait is over. Calls scheduled while
    // these run wait for the next frame, even with no delay.
    void runDelayedCalls();
    void runRoutines();

private:
    struct DelayedCall {
        const Component* owner;
        std::uint32_t name;  // in names_
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        const Component* owner;
        Routine::Handle handle;
        RoutineWait::Kind kind = RoutineWait::Kind::None;
        double until = 0;
        std::uint64_t frame = 0;
        std::function<bool()> condition;
        bool running = false;
        bool killed = false;
    };

    void resume(RoutineEntry& e);
    // The call names met so far, each once: a call scheduled again and again (a clock ticking
    // every second) keeps its name without making a new string each time.
    std::uint32_t nameId(std::string_view name);
    std::vector<std::string> names_;

    const Time& time_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextCallSeq_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> spare_;  // entries of ended routines, to use again
};

}  // namespace fh
