// What the level grids' buttons carry beside their number, shared by the menu's level grid and the
// level select: the won level's record (best time, three star slots), the padlock with its catch for
// taps on a locked level, and the notice such a tap brings up.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/App.h"

namespace fh {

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

}  // namespace ui
}  // namespace fh
