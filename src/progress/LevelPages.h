// The level grid's pages: one a place, each with its title and its levels' buttons. The arrows, the
// Left and Right keys and a sideways swipe that starts on the grid (about the shown buttons) turn them; the
// page that holds the stored current level is the one shown when the grid is built and each time it closes. A
// button keeps its level's index whatever page it is on, so the store's progress never moves with the pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class Button;
class GameObject;
class Text;
class UiLayout;

class LevelPages : public Component {
public:
    struct Page {
        std::string title;
        std::vector<int> levels;  // level indices, in the order their buttons show
    };
    std::vector<Page> pages;
    std::vector<GameObject*> buttons;  // by level index: only the shown page's are active
    Text* title = nullptr;             // the shown page's title
    Text* pageNumber = nullptr;        // "2 / 3"
    Button* previousButton = nullptr;  // shown only where there is a page before
    Button* nextButton = nullptr;      // ... and after
    float swipeDistance = 200;         // reference pixels sideways, more than a button is wide

    int current() const { return current_; }
    // The page holding `level`; 0 when none does.
    int pageOf(int level) const;
    // Shows page `page` (clamped to the pages there are).
    void show(int page);
    // The page of the stored current level.
    void showCurrentLevel();
    // A turn by one page, at most once in a frame and the next: a double tap turns one page.
    void OnClickPreviousPage();
    void OnClickNextPage();

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    void turn(int by);
    void swiped(glm::vec2 origin, glm::vec2 point, const UiLayout& layout);
    int current_ = 0;
    std::uint64_t turnedFrame_ = 0;
    bool turned_ = false;
    int liftListener_ = 0;
};

}  // namespace fh
