// What the level reads from and writes to the progress store, in one place: the current level, the
// per-level records of a won level, cash and the next-level counters.
#pragma once

#include <string>

namespace fh {

class App;

namespace levelprogress {

int currentLevel(App& app);
void setCurrentLevel(App& app, int level);
std::string levelStatus(App& app, int level);  // "CurrentLevel" N "Status"
void setLevelStatus(App& app, int level, const std::string& status);
int levelStars(App& app, int level);
void setLevelStars(App& app, int level, int stars);
int levelBestTime(App& app, int level);
void setLevelBestTime(App& app, int level, int seconds);
void setLevelCompleteStatus(App& app, int level, const std::string& status);
void addCash(App& app, int amount);
// Preferences' Level += 1, and UnlockLevel += 1 while it is below `levelCount`.
void advanceMenuCounters(App& app, int levelCount);

inline const std::string kUnlocked = "Unlocked";
inline const std::string kCompleted = "Completed";

}  // namespace levelprogress
}  // namespace fh
