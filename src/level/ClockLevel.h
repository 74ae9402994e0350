// What the two concrete level kinds share: all eight clock properties answer from the kind's own
// fields and refresh the base's mirror, whatever was stored or written. A kind names its mode and
// where its clock starts; the star thresholds are its own `timeFor3Star` and `timeFor2Star`.
#pragma once

#include "level/Level_Plays.h"

namespace fh {

template <class Kind>
class ClockLevel : public Level_Plays {
public:
    LevelMode getMode() override { return mode = Kind::kMode; }
    void setMode(LevelMode) override { mode = Kind::kMode; }
    int getLevelTime() override { return levelTime = kind().clockStart(); }
    void setLevelTime(int) override { levelTime = kind().clockStart(); }
    int getTime3Star() override { return time3Star = kind().timeFor3Star; }
    void setTime3Star(int) override { time3Star = kind().timeFor3Star; }
    int getTime2Star() override { return time2Star = kind().timeFor2Star; }
    void setTime2Star(int) override { time2Star = kind().timeFor2Star; }

private:
    friend Kind;
    ClockLevel() = default;
    const Kind& kind() const { return static_cast<const Kind&>(*this); }
};

}  // namespace fh
