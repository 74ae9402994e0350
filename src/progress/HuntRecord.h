// The record of the player's hunts in the progress store: per level the best time, the most stars and
// the most headshots; across the game the kills per creature kind, the hits and headshots (the
// headshot rate) and the cash levels paid. A level's end writes its result and the record in one
// store transaction. Every stored value of the record is read through one checked path: a value out of
// its range is refused (read as 0, named in one error line), nothing else is dropped, and keys this
// version does not know (a later version's) are never touched.
#pragma once

#include <string>
#include <vector>

#include "progress/LevelResult.h"

namespace fh {

class PreferenceStore;

// What a level's record holds.
struct LevelBests {
    bool completed = false;
    int stars = 0;
    int bestTime = 0;  // seconds; meaningful once completed
    int mostHeadshots = 0;
};

// What writing a result changed, for the card.
struct StoredResult {
    LevelBests before;
    LevelBests after;
    long long paid = 0;        // what the store's cash grew by
    bool newBestTime = false;  // a won level's time is the level's best now (a first win too)
    bool newMostHeadshots = false;
};

struct GameRecord {
    std::vector<std::pair<std::string, int>> kills;  // per kind asked for, in that order
    int hits = 0;
    int headshots = 0;
    int cashEarned = 0;
    // Headshots per hundred hits, rounded down; 0 before the first hit.
    int headshotPercent() const { return hits > 0 ? static_cast<int>(100LL * headshots / hits) : 0; }
};

class HuntRecord {
public:
    // The record's version; a store that holds a later one is kept as it is, its keys as well.
    static constexpr int kVersion = 1;
    static inline const std::string versionKey = "HuntRecordVersion";
    static inline const std::string hitsKey = "HuntHits";
    static inline const std::string headshotsKey = "HuntHeadshots";
    static inline const std::string cashKey = "HuntCashEarned";
    static std::string killsKey(const std::string& kind);  // "HuntKills_" kind
    static std::string mostHeadshotsKey(int level);        // "Level" N "MostHeadshots"

    // The highest value a count may hold; above it, or below 0, the stored value is refused.
    static constexpr int kMostCount = 1'000'000'000;
    static constexpr int kMostSeconds = 24 * 60 * 60;

    // Writes `result` in one transaction: for a win the level's stars, best time, "Completed" and cash
    // (the Part's keys) with the level's bests; for any end the game-wide tally. Refused stored values
    // are counted from 0.
    static StoredResult write(PreferenceStore& store, const LevelResult& result);

    static LevelBests level(PreferenceStore& store, int level);
    static GameRecord game(PreferenceStore& store, const std::vector<std::string>& kinds);
};

}  // namespace fh
