// How one play of a level ended, as the level controller hands it over when the level ends: the one
// record the progress store is written from and the result card is shown from, so the card can only
// say what the store keeps.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fh {

enum class LevelEnd {
    Won,
    TimeOut,           // a time trial's clock reached 0
    Killed,            // the player died
    FriendliesKilled,  // a time trial's rating fell to 0 through friendly kills
    QuotaMissed,       // the last wave ended with too few headshots
    Other,             // a game over nobody gave a cause for
};

// Why a star of the three was lost, in the order the stars went.
enum class StarLoss {
    SlowerThan3Star,  // the clock passed the three-star threshold
    SlowerThan2Star,  // the clock passed the two-star threshold
    FriendlyKilled,
};

// One line of the cash a won level pays: `count` times `each`.
struct CashLine {
    std::string what;  // "Stars", "Headshots", "Friendlies spared"
    int count = 0;
    int each = 0;
    long long amount() const { return static_cast<long long>(count) * each; }
};

// What a play added to the game-wide record since the last result of the same play (a continue
// after a game over plays on; its kills are not counted twice).
struct HuntTally {
    std::map<std::string, int> kills;  // by creature kind, friendly or hostile
    int hits = 0;                      // the player's hits on creatures
    int headshots = 0;                 // ... of them on a head zone
};

struct LevelResult {
    int level = 0;
    LevelEnd end = LevelEnd::Other;
    std::string message;  // the game-over dialog's line, empty on a win
    bool timeTrial = true;
    int stars = 0;                    // 0 to 3: the rating as paid and stored
    std::vector<StarLoss> starsLost;  // one per star short of three, the first lost first
    int timeUsed = 0;                 // seconds played, the time before continues included
    int timeLimit = 0;                // seconds allowed; 0 for a free-time level
    int within3Star = 0;              // three stars while timeUsed is at most this
    int within2Star = 0;              // two stars while timeUsed is at most this
    int headshots = 0;
    int headshotQuota = 0;
    int friendlies = 0;  // in the whole level
    int friendliesSpared = 0;
    std::vector<CashLine> cash;  // empty unless won; lines whose rate is 0 are left out
    HuntTally tally;

    bool won() const { return end == LevelEnd::Won; }
    // What the lines add up to: exactly what the store is paid.
    long long paid() const {
        long long sum = 0;
        for (const CashLine& l : cash)
            sum += l.amount();
        return sum;
    }
};

}  // namespace fh
