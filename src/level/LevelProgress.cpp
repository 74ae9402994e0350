// The level's progress keys, written through the preference store with a flush after each write so
// that a crash right after a win keeps it.
#include "level/LevelProgress.h"

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh::levelprogress {

namespace {
// The number sits between the two parts with no separator, so key("Level", 3, "Stars") gives
// "Level3Stars". Records are stored under these names, so changing a prefix or suffix leaves the
// existing ones unread.
std::string key(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}
void writeInt(App& app, const std::string& k, int v) {
    app.prefs().setInt(k, v);
    app.prefs().flush();
}
void writeString(App& app, const std::string& k, const std::string& v) {
    app.prefs().setString(k, v);
    app.prefs().flush();
}
}  // namespace

int currentLevel(App& app) {
    return app.prefs().getInt("CurrentLevel", 0);
}
void setCurrentLevel(App& app, int level) {
    writeInt(app, "CurrentLevel", level);
}
// Level 2 reads "CurrentLevel2Status", a different entry from the plain "CurrentLevel" number. A
// level with no record gives an empty string.
std::string levelStatus(App& app, int level) {
    return app.prefs().getString(key("CurrentLevel", level, "Status"), "");
}
void setLevelStatus(App& app, int level, const std::string& status) {
    writeString(app, key("CurrentLevel", level, "Status"), status);
}
int levelStars(App& app, int level) {
    return app.prefs().getInt(key("Level", level, "Stars"), 0);
}
void setLevelStars(App& app, int level, int stars) {
    writeInt(app, key("Level", level, "Stars"), stars);
}
// 0 is also the answer for a level with no record, so a caller cannot tell it from a stored 0.
int levelBestTime(App& app, int level) {
    return app.prefs().getInt(key("Level", level, "BestTime"), 0);
}
void setLevelBestTime(App& app, int level, int seconds) {
    writeInt(app, key("Level", level, "BestTime"), seconds);
}
void setLevelCompleteStatus(App& app, int level, const std::string& status) {
    writeString(app, key("Level", level, "CompleteStatus"), status);
}
// Reads the balance, adds and writes back, counting from 0 when none is stored. Nothing is
// clamped, so a negative amount lowers the balance.
void addCash(App& app, int amount) {
    writeInt(app, "PlayerTotalCash", app.prefs().getInt("PlayerTotalCash", 0) + amount);
}
void advanceMenuCounters(App& app, int levelCount) {
    PreferenceStore& p = app.prefs();
    int sound = p.getInt("_sound", 0), level = p.getInt("_Level", 0), unlock = p.getInt("_LevelUnlock", 0),
        score = p.getInt("_score", 0);
    level += 1;
    // With levelCount 10, 9 becomes 10 and then stays there, while the level counter above has no
    // upper bound.
    if (unlock < levelCount) unlock += 1;
    // All four keys are written, the two unchanged ones included, so each exists afterwards. One
    // flush covers the group.
    p.setInt("_sound", sound);
    p.setInt("_Level", level);
    p.setInt("_LevelUnlock", unlock);
    p.setInt("_score", score);
    p.flush();
}

}  // namespace fh::levelprogress
