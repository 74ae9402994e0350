// The locked-level notice.
#include "progress/LockedLevelNotice.h"

#include "platform/core/App.h"
#include "platform/ui/Widgets.h"

namespace fh {

// Words the notice for a tapped locked level and hides its panel again once the unscaled clock
// reaches the stored time.
std::string LockedLevelNotice::lockedText(int levelNo) {
    if (levelNo <= 0) return "Level 1 is locked.";
    // levelNo counts from 0: index 3 gives "Level 4 is locked: win level 3 to open it."
    return "Level " + std::to_string(levelNo + 1) + " is locked: win level " + std::to_string(levelNo) +
           " to open it.";
}

void LockedLevelNotice::OnClickLocked(int levelNo) {
    if (message) message->text = lockedText(levelNo);
    setActive(panel, true);
    hideAt_ = app().time().unscaledTime() + showSeconds;
}

void LockedLevelNotice::update() {
    if (panel && panel->activeSelf() && app().time().unscaledTime() >= hideAt_) panel->setActive(false);
}

}  // namespace fh
