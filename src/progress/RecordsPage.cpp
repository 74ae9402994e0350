// The records page.
#include "progress/RecordsPage.h"

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "progress/HuntRecord.h"

namespace fh {

namespace {
// Shows the stored hunt records in place of the main menu's panel and brings that panel back on
// closing. Opening fills the widgets first, then hides the menu and activates the page. Both
// presses pass through pressedJustNow(), which remembers the frame of the last accepted press.
void put(Text* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

bool RecordsPage::pressedJustNow() {
    const std::uint64_t frame = app().time().frameCount();
    // A press accepted in frame 100 blocks frames 100 and 101, and frame 102 is free again. A
    // blocked press leaves lastPress_ alone, so repeated presses cannot prolong the block.
    if (lastPress_ && frame <= *lastPress_ + 1) return true;
    lastPress_ = frame;
    return false;
}

void RecordsPage::OnClickRecords() {
    // activeSelf() is tested first, so a press on an open page is not recorded as accepted.
    if (gameObject().activeSelf() || pressedJustNow()) return;
    refresh();
    setActive(menu, false);
    gameObject().setActive(true);
}

void RecordsPage::OnClickBack() {
    if (!gameObject().activeSelf() || pressedJustNow()) return;
    gameObject().setActive(false);
    setActive(menu, true);
}

void RecordsPage::lateUpdate() {
    if (app().input().actionUp(InputAction::Pause)) OnClickBack();
}

void RecordsPage::refresh() {
    PreferenceStore& store = prefsFor(app());
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const LevelBests b = HuntRecord::level(store, static_cast<int>(n));
        LevelRow& row = levels[n];
        for (std::size_t i = 0; i < row.stars.size(); ++i)
            setActive(row.stars[i], b.completed && static_cast<int>(i) < b.stars);
        put(row.bestTime, b.completed ? std::to_string(b.bestTime) + " s" : "--");
        put(row.mostHeadshots, b.completed ? std::to_string(b.mostHeadshots) : "--");
    }
    const GameRecord g = HuntRecord::game(store, kinds);
    for (std::size_t i = 0; i < kills.size() && i < g.kills.size(); ++i)
        put(kills[i], std::to_string(g.kills[i].second));
    put(cashEarned, std::to_string(g.cashEarned));
    put(hits, std::to_string(g.hits));
    put(headshotRate, std::to_string(g.headshotPercent()) + " % (" + std::to_string(g.headshots) + " of " +
                          std::to_string(g.hits) + ")");
}

}  // namespace fh
