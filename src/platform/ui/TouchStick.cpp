// The floating stick's push: dead zone, walk and run shares, and its ring and knob shown where the
// thumb is.
#include "platform/ui/TouchStick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fh {

void TouchStick::grab(glm::vec2 at) {
    held = true;
    centre = at;
    push({0.f, 0.f});
}

void TouchStick::push(glm::vec2 offset) {
    const float r = std::max(radius, 1.f);
    const float length = glm::length(offset);
    // Past the ring the knob stays on it, and the push stays full.
    knob = length > r ? offset * (r / length) : offset;
    const float share = std::min(length / r, 1.f);
    const float dead = std::clamp(deadZone, 0.f, 0.99f);
    const float run = std::clamp(runFrom, dead + 0.01f, 1.f);
    if (!(share > dead) || length <= 0.f) {
        axis = glm::vec2(0.f);
        running = false;
    } else {
        // From the dead zone's edge the walk grows to full at the run ring; the screen's y runs down,
        // the player's forward is up.
        const float walk = std::min((share - dead) / (run - dead), 1.f);
        const glm::vec2 dir = offset / length;
        axis = glm::vec2(dir.x, -dir.y) * walk;
        running = share >= run;
    }
    showParts();
}

void TouchStick::letGo() {
    held = false;
    knob = axis = glm::vec2(0.f);
    running = false;
    showParts();
}

void TouchStick::showParts() {
    auto place = [&](const char* name, glm::vec2 at) {
        GameObject* part = gameObject().child(name);
        if (!part) return;
        if (part->activeSelf() != held) part->setActive(held);
        if (auto* rt = part->getComponent<RectTransform>()) {
            rt->anchorMin = rt->anchorMax = glm::vec2(0.f);
            rt->pivot = glm::vec2(0.5f);
            rt->anchoredPosition = at;
        }
    };
    place("Ring", centre);
    place("Knob", centre + knob);
}

}  // namespace fh
