// A UI button: the handlers it runs when clicked, and the one clickable test every way of clicking
// goes through.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

class Button : public Component {
public:
    struct Handler {
        Component* target = nullptr;
        std::string op;  // an operation registered for the target's type
        std::vector<std::string> args;
    };
    bool interactable = true;
    std::vector<Handler> onClick;
    // A held control (the on-screen trigger): while a finger or the mouse holds the button down, this
    // input key is held, so the game reads it as the action the key is bound to; a pointer's release
    // runs no handlers. A script's press still runs them. Empty for a button that clicks.
    std::string holdKey;
    // Set by the pointer input for the button's look: a finger or the mouse holds it down and is over
    // it (its release would click it), or the mouse is over it.
    bool pressed = false;
    bool hovered = false;

    void wire(Component& target, std::string op, std::vector<std::string> args = {}) {
        onClick.push_back({&target, std::move(op), std::move(args)});
    }
    // Active in the hierarchy, interactable, and under no non-interactable canvas group: the one
    // test a finger, a mouse and a script's `press` all go through.
    bool clickable() const;
    // Runs the handlers in order when clickable; false when it was not.
    bool click();
};

}  // namespace fh
