// The level buttons' record, padlock and locked-level notice.
#include "scenes/LevelButtons.h"

#include "progress/LevelPages.h"
#include "progress/LockedLevelNotice.h"
#include "scenes/UiBuilder.h"

namespace fh::ui {

namespace {
// Counts both in the row's width and in the step from star to star, so the two stay in agreement
// when it changes.
constexpr float kStarGap = 10.f;
}  // namespace

std::vector<GameObject*> starSlots(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 offset, float size, bool slots) {
    // Three stars and the two gaps between them: a size of 32 gives 3 * 32 + 2 * 10 = 116 wide.
    GameObject& row = element(app, parent, name, anchor, offset, {size * 3.f + kStarGap * 2.f, size});
    std::vector<GameObject*> stars;
    for (int i = 0; i < 3; ++i) {
        // With a size of 32 the stars step along at 0, 42 and 84.
        const glm::vec2 at{static_cast<float>(i) * (size + kStarGap), 0.f};
        if (slots) {
            // Made before the lit star at the same spot, so the star is drawn over it.
            GameObject& slot =
                element(app, row, "Slot" + std::to_string(i + 1), {0.f, 0.5f}, at, {size, size});
            auto& dim = slot.addComponent<Image>();
            dim.sprite = "Star";
            dim.shape = SpriteShape::Star;
            dim.icon = Icon::StarEmpty;
        }
        // A child of the row and not of its slot: hiding a star leaves the dim one in view, and
        // levelRecord can reach the row as the star's parent.
        GameObject& s = element(app, row, "Star" + std::to_string(i + 1), {0.f, 0.5f}, at, {size, size});
        auto& lit = s.addComponent<Image>();
        lit.sprite = "Star";
        lit.shape = SpriteShape::Star;
        lit.icon = Icon::StarFilled;
        stars.push_back(&s);
    }
    return stars;
}

LevelRecordParts levelRecord(App& app, GameObject& button) {
    LevelRecordParts parts;
    parts.time = &text(app, button, "Time", "--:--", {0.5f, 1.f}, {0.f, -8.f}, {170.f, 32.f}, type::body);
    parts.time->color = palette::muted;
    parts.stars = starSlots(app, button, "Stars", {0.5f, 0.f}, {0.f, 6.f}, 32.f);
    // starSlots hands back only the stars, and there are three of them whatever its arguments, so
    // front() is valid here. Switching off their row hides the slots along with them.
    parts.starPanel = parts.stars.front()->parent();
    parts.starPanel->setActive(false);
    return parts;
}

GameObject& levelPadlock(App& app, GameObject& button, const std::string& name, glm::vec2 buttonSize,
                         LockedLevelNotice& notice, int levelNo) {
    // The catch hangs from the padlock but must cover the button, so it is shifted back by the
    // same amount: 58 - 58 = 0, the button's centre.
    const glm::vec2 at{58.f, 0.f};
    GameObject& lock = element(app, button, name, {0.5f, 0.5f}, at, {40.f, 40.f});
    auto& padlock = lock.addComponent<Image>();
    padlock.sprite = "Padlock";
    padlock.shape = SpriteShape::Padlock;
    padlock.icon = Icon::Padlock;
    // The catch has no picture of its own: it only takes the taps the faded button lets through.
    GameObject& tap = element(app, lock, "Tap", {0.5f, 0.5f}, -at, buttonSize);
    // The number travels as text, just as the caller gave it: the menu counts from 0, so its
    // button labelled 1 sends "0".
    tap.addComponent<Button>().wire(notice, "OnClickLocked", {std::to_string(levelNo)});
    return lock;
}

LockedLevelNotice& lockedLevelNotice(App& app, GameObject& screen, float bottom) {
    GameObject& panel = element(app, screen, "LockedNotice", {0.5f, 1.f}, {0.f, -bottom}, {760.f, 56.f});
    board(panel, 1.f);
    // Sits on the screen and not on the panel, so switching the panel off does not switch the
    // notice off too.
    auto& notice = screen.addComponent<LockedLevelNotice>();
    notice.panel = &panel;
    notice.message = &text(app, panel, "Message", "", {0.5f, 0.5f}, {0.f, 0.f}, {740.f, 50.f}, type::body);
    panel.setActive(false);
    return notice;
}

LevelPages& levelPages(App& app, GameObject& screen, const std::vector<LevelPageDef>& pages,
                       const std::vector<GameObject*>& buttons, float top, bool safe) {
    GameObject& head = element(app, screen, "PageHead", {0.5f, 0.f}, {0.f, top}, {800.f, 90.f});
    if (safe) head.addComponent<SafeArea>().fit = false;
    auto& p = screen.addComponent<LevelPages>();
    // front() on an empty list is undefined, hence the blank title when there are no pages.
    p.title = &text(app, head, "Title", pages.empty() ? "" : pages.front().title, {0.5f, 0.f}, {0.f, 0.f},
                    {560.f, 64.f}, 52);
    p.pageNumber = &text(app, head, "PageNumber", "", {0.5f, 0.f}, {0.f, 62.f}, {200.f, 26.f}, 22);
    p.previousButton = &button(app, head, "PreviousPage", "<", {0.f, 0.f}, {0.f, 0.f}, {96.f, 64.f});
    p.previousButton->wire(p, "OnClickPreviousPage");
    p.nextButton = &button(app, head, "NextPage", ">", {1.f, 0.f}, {0.f, 0.f}, {96.f, 64.f});
    p.nextButton->wire(p, "OnClickNextPage");
    for (const LevelPageDef& d : pages)
        p.pages.push_back({d.title, d.levels});
    // Both lists are filled before show(0) picks from them. The order matters: a button's position
    // here is its level's index.
    p.buttons = buttons;
    // Until the first frame reads the store, the first page: never every page's buttons at once.
    p.show(0);
    return p;
}

}  // namespace fh::ui
