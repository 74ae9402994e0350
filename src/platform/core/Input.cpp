// Input actions and their key bindings.
#include "platform/core/Input.h"

namespace fh {

// Key events are kept as sets of names, and an action is answered by looking for any of its bound
// keys in the held, pressed or released set. The pressed and released sets, look turn, wheel and
// focus edge last until endFrame, so the game has to read them before that.
Input::Input() {
    // The desktop's keys.
    bind(InputAction::MoveForward, {"W", "Up"});
    bind(InputAction::MoveBack, {"S", "Down"});
    bind(InputAction::MoveLeft, {"A", "Left"});
    bind(InputAction::MoveRight, {"D", "Right"});
    bind(InputAction::Fire, {"Mouse1"});
    bind(InputAction::Zoom, {"Mouse2"});
    bind(InputAction::Reload, {"R"});
    bind(InputAction::Use, {"F"});
    bind(InputAction::NextWeapon, {"E"});
    bind(InputAction::PreviousWeapon, {"Q"});
    bind(InputAction::Pause, {"Escape"});
}

bool Input::any(InputAction a, const std::set<std::string>& keys) const {
    for (const std::string& k : bindings(a))
        if (keys.count(k)) return true;
    return false;
}

bool Input::action(InputAction a) const {
    return any(a, held_);
}
bool Input::actionDown(InputAction a) const {
    return any(a, down_);
}
// With two keys bound, letting go of one reports up even while the other still holds the action.
bool Input::actionUp(InputAction a) const {
    return any(a, up_);
}

void Input::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Stays set until endFrame even if focus returns within the frame.
    if (!focused) focusLost_ = true;
    auto listeners = focusListeners_;  // a listener may leave
    for (auto& [id, fn] : listeners)
        if (fn) fn(focused);
}

int Input::addFocusListener(std::function<void(bool)> listener) {
    focusListeners_.emplace_back(nextListener_, std::move(listener));
    // Ids count up from 1 and are not reused, so an old id can't remove a newer listener.
    return nextListener_++;
}

void Input::removeFocusListener(int id) {
    std::erase_if(focusListeners_, [id](const auto& l) { return l.first == id; });
}

glm::vec2 Input::moveAxisOf(const std::set<std::string>& held) const {
    auto down = [&](InputAction a) { return any(a, held); };
    glm::vec2 m(0.f);
    if (down(InputAction::MoveForward)) m.y += 1;
    if (down(InputAction::MoveBack)) m.y -= 1;
    if (down(InputAction::MoveRight)) m.x += 1;
    if (down(InputAction::MoveLeft)) m.x -= 1;
    // Forward and right give (1, 1), scaled to length 1. Opposite keys cancel first, so forward,
    // left and right stay (0, 1).
    if (m.x != 0 && m.y != 0) m *= 0.70710678f;  // diagonals no faster than straight
    return m;
}

}  // namespace fh
