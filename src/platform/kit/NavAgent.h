// A navigation agent on the forest floor: walks its object towards a destination at `speed`, turning
// to face where it goes (at once, or at `turnRate`). The path is the straight line; trees and rocks on
// it are slid around.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class NavAgent : public Component {
public:
    float speed = 1.5f;             // world units per second
    float stoppingDistance = 0.3f;  // arrival is this close
    float radius = 0.6f;            // how close it passes trees and rocks
    // Degrees a second it turns at most; it walks the way it faces, slower the further that is off
    // its way. 0 faces where it goes at once.
    float turnRate = 0;
    bool isStopped = true;

    void SetDestination(const glm::vec3& d) {
        destination_ = d;
        isStopped = false;
    }
    void Stop() { isStopped = true; }
    float remainingDistance() const;
    bool moving() const { return moving_; }

    void update() override;

private:
    glm::vec3 destination_{0.f};
    bool moving_ = false;
};

}  // namespace fh
