// Start-up phase marks on standard error.
#include "app/StartupPhases.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Time.h"

namespace fh {

// Prints the time of each start-up phase, measured from the start time passed in. With a start of
// 5 s, a mark at 5.25 s prints 250.00 and 5250.000.
StartupPhases::StartupPhases(double startSeconds, bool enabled) : start_(startSeconds), enabled_(enabled) {}

bool StartupPhases::enabledByEnvironment() {
    const char* v = std::getenv("FH_STARTUP_PHASES");
    return v && *v && std::strcmp(v, "0") != 0;
}

void StartupPhases::mark(std::string_view phase) const {
    if (!enabled_) return;
    const double now = steadySeconds();
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "phase %.*s %.2f %.3f\n", static_cast<int>(phase.size()), phase.data(),
                 (now - start_) * 1000.0, now * 1000.0);
}

}  // namespace fh
