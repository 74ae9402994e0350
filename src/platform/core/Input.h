// Input state for one frame, fed by the window backend or by a script. Keys are named as SDL names
// them ("Escape", "W", "Space"); mouse buttons are "Mouse1" (left) and "Mouse2" (right).
#pragma once

#include <set>
#include <string>

#include <glm/glm.hpp>

namespace fh {

class Input {
public:
    bool key(const std::string& name) const { return held_.count(name) > 0; }
    bool keyDown(const std::string& name) const { return down_.count(name) > 0; }
    bool keyUp(const std::string& name) const { return up_.count(name) > 0; }

    void press(const std::string& name) {
        held_.insert(name);
        down_.insert(name);
    }
    void release(const std::string& name) {
        held_.erase(name);
        up_.insert(name);
    }
    // Down and up within the same frame, as a quick tap or a script's `key` gives.
    void tap(const std::string& name) {
        down_.insert(name);
        up_.insert(name);
    }

    glm::vec2 lookDelta{0.f};  // degrees of yaw and pitch asked for this frame
    glm::vec2 moveAxis{0.f};   // x strafe, y forward, each -1..1
    float wheel = 0;

    // Called after every frame.
    void endFrame() {
        down_.clear();
        up_.clear();
        lookDelta = glm::vec2(0.f);
        wheel = 0;
    }

private:
    std::set<std::string> held_, down_, up_;
};

}  // namespace fh
