// The result card in the level-complete and game-over dialogs: the stars with the reason each one was
// lost, the time against the level's limits, the headshots against the quota, the best time; on a
// win the cash line by line with its total and a new-record mark; on a game over what ended the level
// and a hint for the next try. Every number comes from the level's result record and what the store
// kept of it, nothing is worked out here twice.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "progress/HuntRecord.h"
#include "progress/LevelResult.h"

namespace fh {

class GameObject;
class Text;

class ResultCard : public Component {
public:
    // What both dialogs show, each in its own objects.
    struct Lines {
        std::vector<GameObject*> stars;  // the lit stars, three
        std::vector<Text*> starReasons;  // one line per star that can be lost, three
        Text* time = nullptr;            // seconds used
        Text* timeLimits = nullptr;      // the thresholds (and a time trial's limit)
        Text* headshots = nullptr;       // headshots made
        Text* headshotQuota = nullptr;   // against the quota
        Text* bestTime = nullptr;        // the level's best, after this play
    };
    Lines won;
    Lines lost;
    // The level-complete dialog's cash: one label and one amount per line, then the total.
    std::vector<Text*> cashLabels;
    std::vector<Text*> cashAmounts;
    Text* paid = nullptr;
    GameObject* newRecord = nullptr;
    // The game-over dialog's cause and hint.
    Text* cause = nullptr;
    Text* hint = nullptr;

    // Fills the dialog of `result` (won or lost) from it and from what the store kept.
    void show(const LevelResult& result, const StoredResult& stored);

    // The card's words, shared with the tests.
    static std::string starReason(const LevelResult& result, StarLoss loss);
    static std::string timeLimits(const LevelResult& result);
    static std::string quota(const LevelResult& result);
    static std::string causeOf(LevelEnd end);
    static std::string hintFor(const LevelResult& result);
    static std::string cashLabel(const CashLine& line);

private:
    void showLines(Lines& lines, const LevelResult& result, const StoredResult& stored);
};

}  // namespace fh
