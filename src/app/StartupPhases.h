// Where the time from start to the first frame goes: each phase's end on the steady clock, written
// to standard error as it happens. Off unless FH_STARTUP_PHASES is set in the environment, so the
// log and every script's output stay as they are; bench/startup_phases.py reads it.
#pragma once

#include <string_view>

namespace fh {

class StartupPhases {
public:
    // `startSeconds`: the steady clock when the program started; `enabled` false makes every mark free.
    StartupPhases(double startSeconds, bool enabled);
    // On when FH_STARTUP_PHASES is set to anything but empty or "0".
    static bool enabledByEnvironment();

    bool enabled() const { return enabled_; }
    // "phase NAME MS_SINCE_START MS_ON_THE_STEADY_CLOCK", one line per mark.
    void mark(std::string_view phase) const;

private:
    double start_;
    bool enabled_;
};

}  // namespace fh
