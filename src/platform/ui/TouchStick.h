// The floating stick for the left thumb. Its rectangle is the area where a thumb may land; the stick
// appears where it lands, its knob follows the thumb up to `radius`, and how far it is pushed walks or
// runs the player. Children "Ring" and "Knob" (Images) show it while a thumb holds it: the stick
// places them itself (anchored at its area's top-left corner) and shows them only while held.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class TouchStick : public Component {
public:
    float radius = 90.f;     // reference pixels from the centre to full push
    float deadZone = 0.15f;  // share of the radius that moves nothing
    float runFrom = 0.85f;   // share of the radius from which the player runs

    // Set by the touch input while a thumb holds it.
    bool held = false;
    glm::vec2 centre{0.f};  // where the thumb landed, reference pixels from the area's top-left corner
    glm::vec2 knob{0.f};    // the knob's offset from the centre, reference pixels, y down, within radius
    // x strafe, y forward, each -1..1, after the dead zone: full walk at the run ring and beyond.
    glm::vec2 axis{0.f};
    bool running = false;  // pushed to the run ring or past it

    // The thumb lands at `at` (reference pixels from the area's corner); pushes by `offset` from
    // there; lifts.
    void grab(glm::vec2 at);
    void push(glm::vec2 offset);
    void letGo();

private:
    void showParts();
};

}  // namespace fh
