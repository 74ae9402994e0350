// "Gamesscene", the level select a won level's next-level action opens: it leads into the level the
// action advanced to (its button lit, and one centred button that starts it), and it leads home
// (the Home button, or the Back key).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class Button;
class Level_Maniger;
class Text;

class LevelSelectFlow : public Component {
public:
    std::vector<Level_Maniger*> levels;  // the grid's buttons, by level number
    Button* playNextButton = nullptr;
    Text* playNextLabel = nullptr;
    Button* homeButton = nullptr;
    glm::vec4 highlight{0.78f, 0.56f, 0.12f, 1.f};

    // The stored current level, as far as the grid goes: the level the next-level action unlocked.
    int nextLevel() const;
    // Starts that level through its own grid button, so it is started as a tap there would be.
    void OnClickPlayNext();
    // Leaves for the main menu, once.
    void OnClickHome();

    void start() override;
    void update() override;

private:
    bool leaving_ = false;
};

}  // namespace fh
