// A count-down level: the clock starts at the time allowed and the rating falls as it runs out.
#pragma once

#include "level/ClockLevel.h"

namespace fh {

class LevelTimeTrial : public ClockLevel<LevelTimeTrial> {
public:
    static constexpr LevelMode kMode = LevelMode::TimeTrial;

    int levelsTime = 0;    // the clock's start value
    int timeFor3Star = 0;  // remaining time at which the rating falls from three stars to two
    int timeFor2Star = 0;  // remaining time at which the rating falls to one star

    int clockStart() const { return levelsTime; }
};

}  // namespace fh
