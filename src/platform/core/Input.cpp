// Input actions and their key bindings.
#include "platform/core/Input.h"

namespace fh {

// Turns presses and releases that arrive at any moment into sets of key names that hold steady for
// one frame, and answers actions by looking up their bound keys in those sets. A change goes
// through apply() at once or, when it must wait, into waiting_, which endFrame() replays after
// clearing the frame's edges. Focus changes take a separate path, straight to the listeners.
Input::Input() {
    // The desktop's keys.
    bind(InputAction::MoveForward, {"W", "Up"});
    bind(InputAction::MoveBack, {"S", "Down"});
    bind(InputAction::MoveLeft, {"A", "Left"});
    bind(InputAction::MoveRight, {"D", "Right"});
    // The on-screen trigger holds "TouchFire" while a finger is on it.
    bind(InputAction::Fire, {"Mouse1", "TouchFire"});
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

bool Input::waiting(const std::string& name) const {
    for (const Change& c : waiting_)
        if (c.name == name) return true;
    return false;
}

bool Input::apply(const std::string& name, bool down) {
    if (down) {
        // Refusing a second press in one frame keeps two quick clicks from merging into one; the
        // caller queues it.
        if (down_.count(name)) return false;
        held_.insert(name);
        down_.insert(name);
        releasedInFrame_.erase(name);
    } else if (down_.count(name)) {
        // The key stays in held_ until endFrame(), so a tap shorter than a frame is still seen by
        // action().
        up_.insert(name);
        releasedInFrame_.insert(name);
    } else {
        held_.erase(name);
        up_.insert(name);
    }
    return true;
}

void Input::press(const std::string& name) {
    // Checking the queue first keeps a key's changes in order. With press, release, press, release
    // in one frame, the second press waits, so the last release must wait behind it.
    if (waiting(name) || !apply(name, true)) waiting_.push_back({name, true});
}

void Input::release(const std::string& name) {
    if (waiting(name) || !apply(name, false)) waiting_.push_back({name, false});
}

void Input::endFrame() {
    focusLost_ = false;
    // Must come before the replay below, or a key pressed again there would lose its hold.
    for (const std::string& k : releasedInFrame_)
        held_.erase(k);
    releasedInFrame_.clear();
    down_.clear();
    up_.clear();
    lookDelta = glm::vec2(0.f);
    wheel = 0;
    // In arrival order; a second press of one key goes on waiting, and what follows it too.
    auto changes = std::move(waiting_);
    waiting_.clear();
    for (const Change& c : changes)
        if (waiting(c.name) || !apply(c.name, c.down)) waiting_.push_back(c);
}

bool Input::action(InputAction a) const {
    return any(a, held_);
}
bool Input::actionDown(InputAction a) const {
    return any(a, down_);
}
bool Input::actionUp(InputAction a) const {
    return any(a, up_);
}

void Input::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) focusLost_ = true;
    // Because the copy is walked, a listener removed during the round is still called in it.
    auto listeners = focusListeners_;  // a listener may leave
    for (auto& [id, fn] : listeners)
        if (fn) fn(focused);
}

int Input::addFocusListener(std::function<void(bool)> listener) {
    focusListeners_.emplace_back(nextListener_, std::move(listener));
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
    // For example, forward and right give (1, 1), scaled to about (0.707, 0.707), which has length
    // 1.
    if (m.x != 0 && m.y != 0) m *= 0.70710678f;  // diagonals no faster than straight
    return m;
}

}  // namespace fh
