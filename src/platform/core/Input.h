// Input state for one frame, fed by the window backend or by a script. Keys are named as SDL names
// them ("Escape", "W", "Space"); mouse buttons are "Mouse1" (left) and "Mouse2" (right).
//
// The game reads actions, not keys: each action is bound to the keys that work it (the desktop's
// bindings by default), so a phone build binds its touch controls' names instead and the game does
// not change.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fh {

enum class InputAction {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Fire,
    Zoom,
    Reload,
    Use,
    NextWeapon,
    PreviousWeapon,
    Pause,  // the Back key
};
inline constexpr int kInputActionCount = static_cast<int>(InputAction::Pause) + 1;

class Input {
public:
    Input();

    bool key(const std::string& name) const { return held_.count(name) > 0; }
    bool keyDown(const std::string& name) const { return down_.count(name) > 0; }
    bool keyUp(const std::string& name) const { return up_.count(name) > 0; }

    // Any key bound to the action is held / went down this frame / came up this frame.
    bool action(InputAction a) const;
    bool actionDown(InputAction a) const;
    bool actionUp(InputAction a) const;
    void bind(InputAction a, std::vector<std::string> keys) {
        bindings_[static_cast<int>(a)] = std::move(keys);
    }
    const std::vector<std::string>& bindings(InputAction a) const { return bindings_[static_cast<int>(a)]; }
    // The move actions among `held` keys as an axis: x strafe, y forward; diagonals no faster.
    glm::vec2 moveAxisOf(const std::set<std::string>& held) const;

    // Presses and releases are queued, not sampled: a key goes down at most once a frame, and a press
    // that comes after its key went down this frame waits for the next one (with whatever follows
    // it). A key released in the frame it went down reads held for that frame as well as down and up,
    // so a click shorter than a frame still works what holding does, and two quick clicks are two.
    void press(const std::string& name);
    void release(const std::string& name);
    // A press and its release, as a quick tap or a script's `key` gives: down, held and up this frame.
    void tap(const std::string& name) {
        press(name);
        release(name);
    }

    // A turn of the view asked for this frame (degrees of yaw and pitch at the standard
    // sensitivity): the player's sensitivity and invert setting apply here, whatever fed it.
    void addLook(glm::vec2 degrees) {
        lookDelta += glm::vec2(degrees.x, invertLook ? -degrees.y : degrees.y) * lookSensitivity;
    }
    float lookSensitivity = 1;  // the player's setting: 1 is the standard turn
    bool invertLook = false;    // the player's setting: moving up looks down

    // Whether the game has the player's attention: false while the window has lost its focus or is
    // minimised (a phone's app in the background). Set by the platform; `focusLost` is the frame's
    // edge. Listeners hear every change, in the order they were added.
    void setFocused(bool focused);
    bool focused() const { return focused_; }
    bool focusLost() const { return focusLost_; }
    int addFocusListener(std::function<void(bool)> listener);
    void removeFocusListener(int id);

    glm::vec2 lookDelta{0.f};  // degrees of yaw and pitch asked for this frame
    glm::vec2 moveAxis{0.f};   // x strafe, y forward, each -1..1
    float wheel = 0;
    // A player is looking about with the pointer (alive, in play): a window captures the pointer
    // then. Set by the player; it outlives the frame.
    bool lookActive = false;
    // The player's last input came from a touch screen (not the mouse or keyboard): the touch-only
    // controls are shown then. Set by the platform; it outlives the frame.
    bool usingTouch = false;

    // Whether the move axis is pushed far enough to run (the touch stick's far ring). Set by the
    // platform with the axis.
    bool running = false;

    // Called after every frame: the changes that waited come in for the next one.
    void endFrame();

private:
    bool any(InputAction a, const std::set<std::string>& keys) const;
    bool waiting(const std::string& name) const;
    // Applies a change now when it need not wait; false when it must.
    bool apply(const std::string& name, bool down);

    struct Change {
        std::string name;
        bool down;
    };
    std::vector<Change> waiting_;

    std::set<std::string> held_, down_, up_;
    std::set<std::string> releasedInFrame_;  // held until the frame ends
    bool focused_ = true;
    bool focusLost_ = false;
    std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
    int nextListener_ = 1;
    std::array<std::vector<std::string>, kInputActionCount> bindings_;
};

}  // namespace fh
