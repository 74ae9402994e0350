// The count-down level's properties: every read and write lands on its own fields.
#include "level/LevelTimeTrial.h"

namespace fh {

LevelMode LevelTimeTrial::getMode() {
    mode = LevelMode::TimeTrial;
    return mode;
}
void LevelTimeTrial::setMode(LevelMode) {
    mode = LevelMode::TimeTrial;
}
int LevelTimeTrial::getLevelTime() {
    levelTime = levelsTime;
    return levelTime;
}
void LevelTimeTrial::setLevelTime(int) {
    levelTime = levelsTime;
}
int LevelTimeTrial::getTime3Star() {
    time3Star = timeFor3Star;
    return time3Star;
}
void LevelTimeTrial::setTime3Star(int) {
    time3Star = timeFor3Star;
}
int LevelTimeTrial::getTime2Star() {
    time2Star = timeFor2Star;
    return time2Star;
}
void LevelTimeTrial::setTime2Star(int) {
    time2Star = timeFor2Star;
}

}  // namespace fh
