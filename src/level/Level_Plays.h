// A level definition: the clock mode and thresholds, the start message, the waves, the headshot quota,
// the reward amounts and the player's start placement. The concrete kinds answer the four clock
// properties from their own fields; the stored values here are only a mirror of the last read.
#pragma once

#include <string>
#include <vector>

#include "level/LevelMode.h"
#include "level/Wave.h"
#include "platform/core/Component.h"

namespace fh {

class Level_Plays : public Component {
public:
    // Stored values behind the virtual properties; read them through the properties.
    LevelMode mode = LevelMode::TimeTrial;
    std::string LevelStartMessage;
    std::vector<Wave> levelsWave;
    int headShotCount = 0;
    int rewardFor1HeadShot = 100;
    int rewardFor1SavedFriendly = 50;
    int cashFor1Star = 0;
    GameObject* playerStartPosition = nullptr;  // a marker object whose placement the player takes
    int levelTime = 0;
    int time3Star = 0;
    int time2Star = 0;

    virtual LevelMode getMode() { return mode; }
    virtual void setMode(LevelMode value) { mode = value; }
    virtual int getLevelTime() { return levelTime; }
    virtual void setLevelTime(int value) { levelTime = value; }
    virtual int getTime3Star() { return time3Star; }
    virtual void setTime3Star(int value) { time3Star = value; }
    virtual int getTime2Star() { return time2Star; }
    virtual void setTime2Star(int value) { time2Star = value; }

protected:
    // Only the concrete kinds are placed on level objects.
    Level_Plays() = default;
};

}  // namespace fh
