// The count-up level's properties: the start value is always 0, the thresholds its own fields.
#include "level/LevelFreeTime.h"

namespace fh {

LevelMode LevelFreeTime::getMode() {
    mode = LevelMode::FreeTime;
    return mode;
}
void LevelFreeTime::setMode(LevelMode) {
    mode = LevelMode::FreeTime;
}
int LevelFreeTime::getLevelTime() {
    levelTime = 0;
    return levelTime;
}
void LevelFreeTime::setLevelTime(int) {
    levelTime = 0;
}
int LevelFreeTime::getTime3Star() {
    time3Star = timeFor3Star;
    return time3Star;
}
void LevelFreeTime::setTime3Star(int) {
    time3Star = timeFor3Star;
}
int LevelFreeTime::getTime2Star() {
    time2Star = timeFor2Star;
    return time2Star;
}
void LevelFreeTime::setTime2Star(int) {
    time2Star = timeFor2Star;
}

}  // namespace fh
