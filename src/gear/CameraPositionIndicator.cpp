// The drop marker's colour and the place button.
#include "gear/CameraPositionIndicator.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/ParticleSystem.h"

namespace fh {

namespace {
// Turns trigger contacts with the terrain into the marker's colour and the place button's
// interactable flag. Both go through show, so they change together and cannot disagree. No state
// is kept besides: the marker shows whatever the last enter, exit or disable left.
const glm::vec4 kRed{0.95f, 0.15f, 0.1f, 1.f};
const glm::vec4 kGreen{0.2f, 0.95f, 0.3f, 1.f};
}  // namespace

void CameraPositionIndicator::awake() {
    particleSyatem = getComponent<ParticleSystem>();
}

void CameraPositionIndicator::show(bool onTerrain) {
    if (particleSyatem) particleSyatem->startColor = onTerrain ? kGreen : kRed;
    if (placeCamera) placeCamera->interactable = onTerrain;
}

// A marker hidden while on the terrain goes back to red and dead, so no stale green survives until
// the next enter.
void CameraPositionIndicator::onDisable() {
    show(false);
}

void CameraPositionIndicator::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() == kTerrainName) show(true);
}

void CameraPositionIndicator::onTriggerExit(Collider& other) {
    if (other.gameObject().name() == kTerrainName) show(false);
}

}  // namespace fh
