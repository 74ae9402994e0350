// What the level grids' buttons carry beside their number, shared by the menu's level grid and the
// level select: the won level's record (best time, three star slots), the padlock with its catch for
// taps on a locked level, the notice such a tap brings up, and the pages the grids show a place at a time.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/App.h"
#include "scenes/ContentFiles.h"

namespace fh {

class LevelPages;
class LockedLevelNotice;
class Text;

namespace ui {

// Three stars in a row, each over a dim star that marks its slot (or, without `slots`, the stars
// alone). Returns the lit stars, in order; all three are shown as built.
std::vector<GameObject*> starSlots(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 offset, float size, bool slots = true);

struct LevelRecordParts {
    GameObject* starPanel = nullptr;  // built hidden: shown once the level is won
    std::vector<GameObject*> stars;
    Text* time = nullptr;
};
// A level button's record: the star slots along its top, the best time along its foot.
LevelRecordParts levelRecord(App& app, GameObject& button);

// The padlock beside the number (dimmed with the button while the level is locked), holding a catch
// over the whole button, so a tap on a locked level tells `notice` which one it was.
GameObject& levelPadlock(App& app, GameObject& button, const std::string& name, glm::vec2 buttonSize,
                         LockedLevelNotice& notice, int levelNo);

// The notice line, hidden, at the foot of `screen`, `bottom` reference pixels up.
LockedLevelNotice& lockedLevelNotice(App& app, GameObject& screen, float bottom);

// The pages of a level grid: the shown page's title across the top of `screen`, `top` reference pixels
// down (where a heading would be), an arrow each side of it and the page number under it; the
// LevelPages on `screen` shows `buttons` (by level index) a page at a time. With `safe` the head keeps
// clear of a notch and the banners itself (a screen without a safe layer).
LevelPages& levelPages(App& app, GameObject& screen, const std::vector<LevelPageDef>& pages,
                       const std::vector<GameObject*>& buttons, float top, bool safe);

}  // namespace ui
}  // namespace fh
