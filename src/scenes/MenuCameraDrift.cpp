// The menu camera's drift.
#include "scenes/MenuCameraDrift.h"

#include <cmath>

#include "platform/core/App.h"

namespace fh {

void MenuCameraDrift::start() {
    since_ = app().time().time();
    place();
}

void MenuCameraDrift::update() {
    place();
}

void MenuCameraDrift::place() {
    const double t = app().time().time() - since_;
    const float around = glm::radians(startDegrees + degreesPerSecond * static_cast<float>(t));
    const glm::vec3 at(radius * std::sin(around), height + 0.15f * std::sin(static_cast<float>(t) * 0.21f),
                       radius * std::cos(around));
    // Looking out past the clearing's edge, a little ahead of the way it goes, with a slow sway.
    const float outward = glm::degrees(around);
    const float sway = 4.f * std::sin(static_cast<float>(t) * 0.13f);
    transform().setPosition(at);
    transform().setEulerAngles({-4.f + sway * 0.3f, outward + 55.f + sway, 0.f});
}

}  // namespace fh
