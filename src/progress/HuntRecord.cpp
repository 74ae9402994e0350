// The record of the player's hunts, read through one checked path and written with a level's result.
#include "progress/HuntRecord.h"

#include <algorithm>
#include <climits>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/OutsideText.h"
#include "progress/PrefsManager.h"

namespace fh {

namespace {

// Every stored value of the record comes through here. A value the record cannot use (not a whole
// number, or out of `lo`..`hi`) is refused: it reads as 0, its fault is added to `faults`, and the
// store is left as it is.
int readChecked(const PreferenceStore& store, const std::string& key, int lo, int hi,
                std::vector<std::string>& faults) {
    if (auto other = store.otherValue(key)) {
        faults.push_back(quote(key) + " holds " + other->kind + " (" + quote(other->text) + ")");
        return 0;
    }
    if (!store.hasKey(key)) return 0;
    // Text reads as whichever default is asked for.
    const int a = store.getInt(key, INT_MIN), b = store.getInt(key, INT_MAX);
    if (a != b) {
        faults.push_back(quote(key) + " \"" + quote(store.describe(key)) + "\" is not a whole number");
        return 0;
    }
    if (a < lo || a > hi) {
        faults.push_back(quote(key) + " " + std::to_string(a) + " is outside " + std::to_string(lo) + " to " +
                         std::to_string(hi));
        return 0;
    }
    return a;
}

void report(const std::vector<std::string>& faults) {
    if (faults.empty()) return;
    std::string line = "Hunt record in the preference store: ";
    for (std::size_t i = 0; i < faults.size(); ++i)
        line += (i ? "; " : "") + faults[i];
    Log::error(line + ": refused, counted from 0; nothing else is changed");
}

LevelBests readLevel(const PreferenceStore& store, int level, std::vector<std::string>& faults) {
    LevelBests b;
    b.completed = store.getString(PrefsManager::key("Level", level, "CompleteStatus"), "Null") ==
                  PrefsManager::completed;
    b.stars = readChecked(store, PrefsManager::key("Level", level, "Stars"), 0, 3, faults);
    b.bestTime = readChecked(store, PrefsManager::key("Level", level, "BestTime"), 0,
                             HuntRecord::kMostSeconds, faults);
    b.mostHeadshots =
        readChecked(store, HuntRecord::mostHeadshotsKey(level), 0, HuntRecord::kMostCount, faults);
    return b;
}

GameRecord readGame(const PreferenceStore& store, const std::vector<std::string>& kinds,
                    std::vector<std::string>& faults) {
    GameRecord g;
    for (const std::string& kind : kinds)
        g.kills.emplace_back(
            kind, readChecked(store, HuntRecord::killsKey(kind), 0, HuntRecord::kMostCount, faults));
    g.hits = readChecked(store, HuntRecord::hitsKey, 0, HuntRecord::kMostCount, faults);
    // More headshots than hits is no rate at all.
    g.headshots = readChecked(store, HuntRecord::headshotsKey, 0, g.hits, faults);
    g.cashEarned = readChecked(store, HuntRecord::cashKey, 0, INT_MAX, faults);
    return g;
}

// A count grown by `by`, never past the record's bound.
int grown(int count, long long by) {
    return static_cast<int>(std::clamp<long long>(count + by, 0, HuntRecord::kMostCount));
}

}  // namespace

std::string HuntRecord::killsKey(const std::string& kind) {
    return "HuntKills_" + kind;
}

std::string HuntRecord::mostHeadshotsKey(int level) {
    return PrefsManager::key("Level", level, "MostHeadshots");
}

LevelBests HuntRecord::level(PreferenceStore& store, int level) {
    std::vector<std::string> faults;
    LevelBests b = readLevel(store, level, faults);
    report(faults);
    return b;
}

GameRecord HuntRecord::game(PreferenceStore& store, const std::vector<std::string>& kinds) {
    std::vector<std::string> faults;
    GameRecord g = readGame(store, kinds, faults);
    report(faults);
    return g;
}

StoredResult HuntRecord::write(PreferenceStore& store, const LevelResult& result) {
    std::vector<std::string> kinds;
    for (const auto& [kind, n] : result.tally.kills)
        kinds.push_back(kind);
    std::vector<std::string> faults;
    StoredResult s;
    s.before = readLevel(store, result.level, faults);
    s.after = s.before;
    const int version = readChecked(store, versionKey, 1, INT_MAX, faults);
    const GameRecord g = readGame(store, kinds, faults);
    report(faults);

    // The level's result and the record reach the file together or not at all.
    PreferenceStore::Transaction all(store);
    // A later version's record is kept as it is: its number is never lowered.
    if (version < kVersion) store.setInt(versionKey, kVersion);
    const int n = result.level;
    if (result.won()) {
        if (result.stars > s.before.stars) {
            PrefsManager::setLevelsStars(store, n, result.stars);
            s.after.stars = result.stars;
        }
        if (s.before.bestTime == 0 || result.timeUsed < s.before.bestTime) {
            PrefsManager::setLevelBestTime(store, n, result.timeUsed);
            s.after.bestTime = result.timeUsed;
            s.newBestTime = true;
        }
        if (result.headshots > s.before.mostHeadshots) {
            store.setInt(mostHeadshotsKey(n), std::min(result.headshots, kMostCount));
            s.after.mostHeadshots = std::min(result.headshots, kMostCount);
            s.newMostHeadshots = true;
        }
        PrefsManager::setLevelCompleteStatus(store, n, PrefsManager::completed);
        s.after.completed = true;
        const long long cashBefore = PrefsManager::getTotalCash(store);
        PrefsManager::setTotalCash(store, static_cast<int>(std::clamp<long long>(result.paid(), 0, INT_MAX)));
        s.paid = PrefsManager::getTotalCash(store) - cashBefore;
        store.setInt(cashKey, static_cast<int>(std::clamp<long long>(g.cashEarned + s.paid, 0, INT_MAX)));
    }
    for (std::size_t i = 0; i < g.kills.size(); ++i) {
        const int by = result.tally.kills.at(g.kills[i].first);
        if (by != 0) store.setInt(killsKey(g.kills[i].first), grown(g.kills[i].second, by));
    }
    if (result.tally.hits != 0 || result.tally.headshots != 0) {
        const int hits = grown(g.hits, result.tally.hits);
        store.setInt(hitsKey, hits);
        store.setInt(headshotsKey, std::min(hits, grown(g.headshots, result.tally.headshots)));
    }
    return s;
}

}  // namespace fh
