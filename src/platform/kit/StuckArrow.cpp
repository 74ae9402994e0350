// A loosened arrow falls until it lies on the floor.
#include "platform/kit/StuckArrow.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

// Lets a stuck arrow go and carries it down to the ground. Loosen detaches it and starts the fall;
// update then moves it down frame by frame until it lands and clears falling, after which update
// does nothing.
void StuckArrow::Loosen() {
    gameObject().setParent(nullptr, true);
    if (auto* body = getComponent<Rigidbody>()) body->isKinematic = false;
    if (auto* box = getComponent<BoxCollider>()) box->setTrigger(false);
    gameObject().setTag("Usable");
    falling = true;
    fallSpeed = 0;
}

void StuckArrow::update() {
    if (!falling) return;
    const float dt = static_cast<float>(app().time().deltaTime());
    fallSpeed += gravity * dt;
    glm::vec3 p = transform().position();
    // Clamped so a long frame cannot carry it below the ground; reaching groundHeight is what ends
    // the fall.
    p.y = std::max(groundHeight, p.y - fallSpeed * dt);
    transform().setPosition(p);
    if (p.y <= groundHeight) {
        falling = false;
        fallSpeed = 0;
    }
}

}  // namespace fh
