// Straight-line walking on the ground plane.
#include "platform/kit/NavAgent.h"

#include <cmath>

#include "platform/core/App.h"
#include "platform/kit/Steering.h"
#include "platform/physics/PhysicsWorld.h"

namespace fh {

// Moves an object in a straight line over the ground towards its destination, one step each
// update. A step goes from the distance check to the heading, to a slower pace while turning, to a
// push out of scenery, and only then is the placement written. Distances ignore height.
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
    float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    // A step may end inside the arrival edge, by up to half the stopping distance: from 0.35 away
    // with a stoppingDistance of 0.3 it is at most 0.2, leaving 0.15.
    float move = std::min(stepLen, dist - stoppingDistance * 0.5f);
    if (turnRate > 0) {
        const float want = yaw;
        yaw = steer::turnToward(transform().eulerAngles().y, want,
                                turnRate * static_cast<float>(app().time().deltaTime()));
        dir = {std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw))};
        move *= steer::paceWhileTurning(steer::turnBetween(yaw, want));
    }
    glm::vec3 next = p + dir * move;
    if (auto* world = app().findService<PhysicsWorld>()) {
        WorldShape body;
        body.type = ShapeType::Sphere;
        body.radius = radius;
        // Raised by its radius, so the sphere rests on the ground point instead of being centred
        // on it.
        body.center = next + glm::vec3(0.f, radius, 0.f);
        glm::vec3 push = world->pushOutOfScenery(body);
        // Head-on into a trunk the push only sends it back: step to the right of the way instead.
        glm::vec3 side = push - dir * glm::dot(push, dir);
        float pushLen = glm::length(push);
        // A push with under 0.3 of its length sideways counts as head-on; the added side step is
        // as long as the push.
        if (pushLen > 1e-5f && glm::length(side) < 0.3f * pushLen)
            push += glm::vec3(dir.z, 0.f, -dir.x) * pushLen;
        next += push;
    }
    transform().setPosition(next);
    transform().setEulerAngles({0.f, yaw, 0.f});
    moving_ = true;
}

}  // namespace fh
