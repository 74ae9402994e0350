// Straight-line walking on the ground plane.
#include "platform/kit/NavAgent.h"

#include <cmath>

#include "platform/core/App.h"

namespace fh {

float NavAgent::remainingDistance() const {
    glm::vec3 d = destination_ - transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}

void NavAgent::update() {
    moving_ = false;
    if (isStopped || speed <= 0) return;
    glm::vec3 p = transform().position();
    glm::vec3 d = destination_ - p;
    d.y = 0;
    float dist = std::sqrt(d.x * d.x + d.z * d.z);
    if (dist <= stoppingDistance) return;
    float stepLen = speed * static_cast<float>(app().time().deltaTime());
    if (stepLen <= 0) return;
    glm::vec3 dir = d / dist;
    float move = std::min(stepLen, dist - stoppingDistance * 0.5f);
    transform().setPosition(p + dir * move);
    transform().setEulerAngles({0.f, glm::degrees(std::atan2(dir.x, dir.z)), 0.f});
    moving_ = true;
}

}  // namespace fh
