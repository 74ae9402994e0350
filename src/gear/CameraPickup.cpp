// Trail camera items.
#include "gear/CameraPickup.h"

#include <algorithm>
#include <cmath>

#include "gear/CameraDrop.h"
#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"

namespace fh {

namespace {
void forget(GameObject& camera) {
    auto& list = CameraDrop::spawnedCameras;
    list.erase(std::remove(list.begin(), list.end(), &camera), list.end());
}
}  // namespace

void CameraPickup::started() {
    if (!player) return;
    const glm::vec3 d = player->transform().position() - transform().position();
    const float facing =
        d.x * d.x + d.z * d.z > 1e-8f ? glm::degrees(std::atan2(d.x, d.z)) : transform().eulerAngles().y;
    transform().setEulerAngles({-90.f, facing - 90.f, 0.f});
}

void CameraPickup::beforePickUp() {
    forget(gameObject());
}

// A camera that goes (picked up, or destroyed with its scene) leaves no dangling entry behind.
void CameraPickup::onDestroy() {
    forget(gameObject());
}

}  // namespace fh
