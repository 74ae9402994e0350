// The result card's lines, filled from the level's result record.
#include "level/ResultCard.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace fh {

namespace {

// Turns a level's result record and its stored counterpart into the card's texts, and switches the
// card's objects on or off. show picks the won or the lost set of widgets and fills what both
// share through showLines; a loss then adds cause and hint, a win adds cash, total and record
// mark. The word builders are static and read only their arguments, so they need no card. A text
// left unset is passed over by put.
void put(Text* t, const std::string& value) {
    if (t) t->text = value;
}

std::string seconds(int s) {
    return std::to_string(s) + " s";
}

}  // namespace

std::string ResultCard::starReason(const LevelResult& r, StarLoss loss) {
    switch (loss) {
        case StarLoss::SlowerThan3Star:
            return "over " + seconds(r.within3Star);
        case StarLoss::SlowerThan2Star:
            return "over " + seconds(r.within2Star);
        case StarLoss::FriendlyKilled:
            return "a friendly killed";
    }
    // Reached only by a value outside the named losses.
    return "";
}

// Limits of 60 and 90 give "3 stars in 60 s, 2 in 90 s"; a time trial of 120 adds ", limit 120 s".
std::string ResultCard::timeLimits(const LevelResult& r) {
    std::string line = "3 stars in " + seconds(r.within3Star) + ", 2 in " + seconds(r.within2Star);
    if (r.timeTrial) line += ", limit " + seconds(r.timeLimit);
    return line;
}

std::string ResultCard::quota(const LevelResult& r) {
    if (r.headshotQuota <= 0) return "no quota";
    return "of " + std::to_string(r.headshotQuota) + " needed";
}

std::string ResultCard::causeOf(LevelEnd end) {
    switch (end) {
        case LevelEnd::TimeOut:
            return "Time ran out";
        case LevelEnd::Killed:
            return "You were killed";
        case LevelEnd::FriendliesKilled:
            return "Too many friendlies killed";
        case LevelEnd::QuotaMissed:
            return "Headshot quota missed";
        case LevelEnd::Won:
        case LevelEnd::Other:
            break;
    }
    return "";
}

std::string ResultCard::hintFor(const LevelResult& r) {
    switch (r.end) {
        case LevelEnd::TimeOut:
            return "Hint: the clock runs from Start. Head for the hostiles at once and let the hunters come "
                   "to you.";
        case LevelEnd::Killed:
            return "Hint: a beast you hit breaks off for a few seconds. Slip into cover when one charges.";
        case LevelEnd::FriendliesKilled:
            return "Hint: each friendly killed costs a star. Check what is in your sights before you shoot.";
        case LevelEnd::QuotaMissed: {
            // A quota of 5 with 4 headshots reads "1 more headshot was needed", with 3 it reads "2
            // more headshots were needed".
            const int missing = r.headshotQuota - r.headshots;
            return "Hint: aim for the head. " + std::to_string(missing) + " more headshot" +
                   (missing == 1 ? " was" : "s were") + " needed before the last kill.";
        }
        case LevelEnd::Won:
        case LevelEnd::Other:
            break;
    }
    return "Hint: the clock waits for you at the start. Look around before you press Start.";
}

// A line "Kills" with count 4 and each 50 reads "Kills  4 x 50"; the product goes in the amount
// text beside it.
std::string ResultCard::cashLabel(const CashLine& line) {
    return line.what + "  " + std::to_string(line.count) + " x " + std::to_string(line.each);
}

void ResultCard::showLines(Lines& lines, const LevelResult& r, const StoredResult& stored) {
    // With 2 stars, entries 0 and 1 are lit and entry 2 is dark.
    for (std::size_t i = 0; i < lines.stars.size(); ++i)
        setActive(lines.stars[i], static_cast<int>(i) < r.stars);
    // The third star is the first to go: the reasons read from the right-hand star leftwards.
    for (std::size_t i = 0; i < lines.starReasons.size(); ++i) {
        Text* t = lines.starReasons[i];
        const bool has = i < r.starsLost.size();
        setActive(t ? &t->gameObject() : nullptr, has);
        if (has) put(t, "Star " + std::to_string(3 - i) + " lost: " + starReason(r, r.starsLost[i]));
    }
    put(lines.time, std::to_string(r.timeUsed));
    put(lines.timeLimits, timeLimits(r));
    put(lines.headshots, std::to_string(r.headshots));
    put(lines.headshotQuota, quota(r));
    // Taken from the record after this play, so a first win already shows its own time, and a loss
    // still shows the best of an earlier win.
    put(lines.bestTime, stored.after.completed ? std::to_string(stored.after.bestTime) : "--");
}

void ResultCard::show(const LevelResult& r, const StoredResult& stored) {
    if (!r.won()) {
        showLines(lost, r, stored);
        put(cause, causeOf(r.end));
        put(hint, hintFor(r));
        return;
    }
    showLines(won, r, stored);
    // Stops at the shorter list, so a label is never filled without its amount.
    for (std::size_t i = 0; i < cashLabels.size() && i < cashAmounts.size(); ++i) {
        const bool has = i < r.cash.size();
        setActive(cashLabels[i] ? &cashLabels[i]->gameObject() : nullptr, has);
        setActive(cashAmounts[i] ? &cashAmounts[i]->gameObject() : nullptr, has);
        // A row past the last cash line is only hidden; going on would read beyond the end of
        // r.cash.
        if (!has) continue;
        put(cashLabels[i], cashLabel(r.cash[i]));
        put(cashAmounts[i], std::to_string(r.cash[i].amount()));
    }
    // The total is the sum the store reports as paid, not one added up from the rows.
    put(paid, std::to_string(stored.paid));
    setActive(newRecord, stored.newBestTime);
}

}  // namespace fh
