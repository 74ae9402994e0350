// A count-up level: the clock starts at 0 and the rating falls as time passes; it never fails the level.
#pragma once

#include "level/ClockLevel.h"

namespace fh {

class LevelFreeTime : public ClockLevel<LevelFreeTime> {
public:
    static constexpr LevelMode kMode = LevelMode::FreeTime;

    int timeFor3Star = 0;  // elapsed time at which the rating falls from three stars to two
    int timeFor2Star = 0;  // elapsed time at which the rating falls to one star

    int clockStart() const { return 0; }
};

}  // namespace fh
