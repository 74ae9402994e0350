// A count-down level: the clock starts at the time allowed and the rating falls as it runs out.
#pragma once

#include "level/Level_Plays.h"

namespace fh {

class LevelTimeTrial : public Level_Plays {
public:
    int levelsTime = 0;    // the clock's start value
    int timeFor3Star = 0;  // remaining time at which the rating falls from three stars to two
    int timeFor2Star = 0;  // remaining time at which the rating falls to one star

    LevelMode getMode() override;
    void setMode(LevelMode value) override;
    int getLevelTime() override;
    void setLevelTime(int value) override;
    int getTime3Star() override;
    void setTime3Star(int value) override;
    int getTime2Star() override;
    void setTime2Star(int value) override;
};

}  // namespace fh
