// Keeps an action that sets something down, spends or leaves to one run per press: a second press in
// the same or the next frame (a double tap, a key and its on-screen button together) finds it done.
#pragma once

#include <cstdint>

namespace fh {

class PressGuard {
public:
    // Whether a press in `frame` comes too soon after the last run.
    bool tooSoon(std::uint64_t frame) const { return ran_ && frame <= lastRun_ + 1; }
    // The action ran in `frame`; only a run counts, so a refused press blocks nothing after it.
    void ran(std::uint64_t frame) {
        ran_ = true;
        lastRun_ = frame;
    }

private:
    bool ran_ = false;
    std::uint64_t lastRun_ = 0;
};

}  // namespace fh
