// The level grid's pages.
#include "progress/LevelPages.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefsManager.h"

namespace fh {

// Searches the pages in order, so a level listed on two pages belongs to the earlier one.
int LevelPages::pageOf(int level) const {
    for (std::size_t p = 0; p < pages.size(); ++p)
        if (std::find(pages[p].levels.begin(), pages[p].levels.end(), level) != pages[p].levels.end())
            return static_cast<int>(p);
    return 0;
}

// Every page change ends here. It reads and writes no progress, and it doesn't touch the frame
// guard that `turn` keeps.
void LevelPages::show(int page) {
    // With no pages the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (pages.empty()) return;
    current_ = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    const Page& shown = pages[static_cast<std::size_t>(current_)];
    // The hidden first, so the grid never counts two pages' buttons at once.
    for (std::size_t level = 0; level < buttons.size(); ++level)
        if (buttons[level] && std::find(shown.levels.begin(), shown.levels.end(), static_cast<int>(level)) ==
                                  shown.levels.end())
            buttons[level]->setActive(false);
    // A level index without a button, out of range or null, is skipped, so a page may list more
    // levels than there are buttons.
    for (int level : shown.levels)
        if (level >= 0 && level < static_cast<int>(buttons.size()) &&
            buttons[static_cast<std::size_t>(level)])
            buttons[static_cast<std::size_t>(level)]->setActive(true);
    if (title) title->text = shown.title;
    if (pageNumber) pageNumber->text = std::to_string(current_ + 1) + " / " + std::to_string(pages.size());
    if (previousButton) previousButton->gameObject().setActive(current_ > 0);
    if (nextButton) nextButton->gameObject().setActive(current_ + 1 < static_cast<int>(pages.size()));
}

void LevelPages::showCurrentLevel() {
    show(pageOf(PrefsManager::getCurrentLevel(prefsFor(app()))));
}

void LevelPages::turn(int by) {
    const std::uint64_t frame = app().time().frameCount();
    // A turn made in frame 10 blocks frames 10 and 11, and frame 12 may turn again. `turned_` is
    // needed because `turnedFrame_` starts at 0, which alone would block frames 0 and 1.
    if (turned_ && frame <= turnedFrame_ + 1) return;
    const int to = std::clamp(current_ + by, 0, std::max(static_cast<int>(pages.size()) - 1, 0));
    // At the first or last page nothing is recorded, so a refused turn does not block one the
    // other way in the same frame.
    if (to == current_) return;
    turned_ = true;
    turnedFrame_ = frame;
    show(to);
}

void LevelPages::OnClickPreviousPage() {
    turn(-1);
}
void LevelPages::OnClickNextPage() {
    turn(1);
}

void LevelPages::start() {
    showCurrentLevel();
}

void LevelPages::update() {
    if (app().input().keyDown("Left")) turn(-1);
    if (app().input().keyDown("Right")) turn(1);
}

void LevelPages::onEnable() {
    // The listener captures `this`, so the id is kept for `onDisable` to remove it by.
    liftListener_ = touchInputFor(app()).addLiftListener(
        [this](glm::vec2 origin, glm::vec2 point, const UiLayout& layout) { swiped(origin, point, layout); });
}

void LevelPages::swiped(glm::vec2 origin, glm::vec2 point, const UiLayout& layout) {
    // The grid is where the shown buttons are: the box around them, and a cell's gap about it.
    glm::vec2 lo(1e9f), hi(-1e9f);
    float scale = 0;
    for (const UiItem& item : layout.items()) {
        if (std::find(buttons.begin(), buttons.end(), item.object) == buttons.end()) continue;
        lo = glm::min(lo, item.rect.min);
        hi = glm::max(hi, item.rect.max());
        scale = item.scale;
    }
    // Scale is still 0 when the layout holds none of the buttons: the box is then inside out and
    // the division below would be by zero.
    if (scale <= 0) return;
    const glm::vec2 gap(20.f * scale);
    if (glm::any(glm::lessThan(origin, lo - gap)) || glm::any(glm::greaterThan(origin, hi + gap))) return;
    // Back to reference pixels: at scale 2, a drag of 500 left and 100 down becomes (-250, 100 / 2
    // = 50), which passes both tests and turns to the next page.
    const glm::vec2 moved = (point - origin) / scale;
    // Sideways, and farther than a button is wide: a drag along a row, not a slipped tap.
    if (std::abs(moved.x) >= swipeDistance && std::abs(moved.x) > 2 * std::abs(moved.y))
        turn(moved.x < 0 ? 1 : -1);
}

void LevelPages::onDisable() {
    touchInputFor(app()).removeLiftListener(liftListener_);
    liftListener_ = 0;
    // The next opening shows the current level's page again.
    showCurrentLevel();
}

}  // namespace fh
