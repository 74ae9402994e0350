// A body that moves: its colliders (on its object and below) count as moving for contact tests, and
// colliders of one body never touch each other. Bodies here are kinematic: whatever moves the object
// moves the body, and the world measures the velocity from step to step.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace fh {

class Rigidbody : public Component {
public:
    glm::vec3 velocity{0.f};  // world units per second over the last physics step
    float mass = 1;
    // A non-kinematic body is left to fall by whoever owns it (a loosened arrow drops itself).
    bool isKinematic = true;
    // A push handed to the body (knock-back); the owner decides how to apply it.
    glm::vec3 pendingImpulse{0.f};
    // Stands on the ground: before each frame's steps the world sets its height to the ground's under
    // it, wherever it walked or was pushed to (where the ground is flat, its height is left alone).
    bool followsGround = false;
    void addForce(const glm::vec3& impulse) { pendingImpulse += impulse; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 lastPosition_{0.f};
    bool measured_ = false;
    std::uint64_t measuredStep_ = 0;  // the step whose velocity it holds
};

}  // namespace fh
