// A count-up level: the clock starts at 0 and the rating falls as time passes; it never fails the level.
#pragma once

#include "level/Level_Plays.h"

namespace fh {

class LevelFreeTime : public Level_Plays {
public:
    int timeFor3Star = 0;  // elapsed time at which the rating falls from three stars to two
    int timeFor2Star = 0;  // elapsed time at which the rating falls to one star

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
