// Placing trail cameras and looking through them.
#include "gear/CameraDrop.h"

#include <algorithm>
#include <cmath>

#include "gear/GearSupport.h"
#include "level/Game_UI_Main.h"
#include "platform/core/Log.h"
#include "platform/core/TextValue.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/Camera.h"

namespace fh {

// Moves the player between the gun, placing a camera and looking through placed ones.
// SetCameraControl swaps the weapon and the on-screen controls, and placeCamera spends a camera in
// hand and lists the spawned copy. ShowCameraButtons opens the viewing screen and
// LookFromPlacedCameras turns on one listed camera's view. The one looked through is kept by
// object id, which update checks against the list each frame. start has to run first, since
// placing mode cannot be entered without the player component it fetches.
void CameraDrop::start() {
    spawnedCameras = {};
    playerComponent = getComponent<FPSPlayer>();
}

WeaponSet* CameraDrop::weapons() const {
    return getComponent<WeaponSet>();
}

void CameraDrop::showAll(const std::vector<GameObject*>& objects, bool on) {
    for (GameObject* o : objects)
        if (o) o->setActive(on);
}

// A camera's view is its first child, so the prefab's child order matters; null when it has none.
GameObject* CameraDrop::viewOf(GameObject& camera) {
    return camera.children().empty() ? nullptr : camera.children().front();
}

namespace {
// The counter as the HUD shows what is in hand while placing.
std::string camerasInHand(const FPSPlayer& p) {
    return std::to_string(p.cameraInHand) + "/" + std::to_string(p.maximumCameras);
}
}  // namespace

void CameraDrop::SetCameraControl(bool value) {
    if (value && (!playerComponent || playerComponent->cameraInHand <= 0)) return;
    const bool wasPlacing = cameraDropPosition && cameraDropPosition->activeSelf();
    Game_UI_Main* hud = Game_UI_Main::Instence(app());
    if (WeaponSet* w = weapons()) {
        if (value) {
            // Back to placing before the gun came back: the gun to give back is still the stored one.
            if (!gunReturning_) weaponIndexInUse = w->currentWeapon;
            cancelInvoke("SelectWeapon");
            gunReturning_ = rearmOnRelease_ = false;
            w->SwitchWeapon(0);
            // The gun's keys go with its on-screen controls.
            w->setEnabled(false);
        } else if (wasPlacing) {
            // Only leaving placing mode gives the gun back; otherwise the gun in hand stays. Its keys
            // wait for it, and then for the fire button to be let go: the click that placed the last
            // camera must not fire the gun that comes back.
            const int index = weaponIndexInUse;
            gunReturning_ = true;
            invoke("SelectWeapon", 0.2, [this, index] {
                gunReturning_ = false;
                rearmOnRelease_ = true;
                if (WeaponSet* ws = weapons()) ws->SwitchWeapon(index);
                if (Game_UI_Main* h = Game_UI_Main::Instence(app())) h->showGunInHand();
            });
        } else if (!gunReturning_ && !rearmOnRelease_) {
            w->setEnabled(true);
        }
    }
    if (hud && value && playerComponent) hud->showGearInHand(inHandName, camerasInHand(*playerComponent));
    for (GameObject* o : {weaponController, buttonEnablleCameraControl, buttonZoom, buttonReload,
                          buttonSwitchWeapon, buttonShoot1, buttonShoot2, lookFromCamButton})
        if (o) o->setActive(!value);
    for (GameObject* o : {cameraDropPosition, buttonEnablleShootControl, buttonPlaceCamera})
        if (o) o->setActive(value);
}

void CameraDrop::placeCamera() {
    if (!playerComponent || playerComponent->cameraInHand <= 0) {
        SetCameraControl(false);
        return;
    }
    const std::uint64_t frame = app().time().frameCount();
    if (placeGuard_.tooSoon(frame)) return;
    placeGuard_.ran(frame);
    // The heading as a yaw from 0 up to 360, however far the player has turned.
    float heading = std::fmod(playerComponent->heading, 360.f);
    if (heading < 0) heading += 360.f;
    Log::info("Rotation: " + formatNumber(heading));
    GameObject* copy = nullptr;
    if (cameraToSpawn && cameraDropPosition) {
        const glm::vec3 at = cameraDropPosition->transform.position() + glm::vec3(0.f, 1.f, 0.f);
        copy = &app().instantiate(cameraToSpawn, at, quatFromEuler({-90.f, heading, 0.f}));
        copy->setName("PlacedCamera" + std::to_string(++placed_));
    }
    playerComponent->cameraInHand -= 1;
    showGearCount(app(), GearKind::Camera, playerComponent);
    if (Game_UI_Main* hud = Game_UI_Main::Instence(app()))
        hud->showGearInHand(inHandName, camerasInHand(*playerComponent));
    if (playerComponent->cameraInHand <= 0) SetCameraControl(false);
    if (copy) spawnedCameras.push_back(copy);
}

void CameraDrop::ShowCameraButtons() {
    if (spawnedCameras.empty()) return;
    showAll(ObjectsForCameraView, false);
    showAll(ObjectsForSecondCameras, true);
    // One button per placed camera: with two cameras, buttons 0 and 1 show and the rest hide.
    // Cameras beyond the last button get none.
    for (std::size_t i = 0; i < cameraButtons.size(); ++i)
        if (cameraButtons[i]) cameraButtons[i]->setActive(i < spawnedCameras.size());
    LookFromPlacedCameras(0);
}

void CameraDrop::LookFromPlacedCameras(int index) {
    if (index < 0 || index >= static_cast<int>(spawnedCameras.size())) return;
    for (GameObject* c : spawnedCameras)
        if (GameObject* v = viewOf(*c)) v->setActive(false);
    GameObject& chosen = *spawnedCameras[static_cast<std::size_t>(index)];
    if (GameObject* v = viewOf(chosen)) v->setActive(true);
    lookingAt_ = chosen.id();
    for (std::size_t i = 0; i < cameraButtons.size(); ++i)
        if (cameraButtons[i])
            if (auto* img = cameraButtons[i]->getComponent<Image>()) {
                const bool isChosen = static_cast<int>(i) == index;
                img->sprite = isChosen ? selectedCamera : UnSelectedCamera;
                img->shape = isChosen ? SpriteShape::Selected : SpriteShape::Rectangle;
            }
}

void CameraDrop::StopLookingFromCamera() {
    for (GameObject* c : spawnedCameras)
        if (GameObject* v = viewOf(*c)) v->setActive(false);
    if (myCamera) myCamera->setEnabled(true);
    showAll(ObjectsForCameraView, true);
    showAll(ObjectsForSecondCameras, false);
    lookingAt_ = 0;
}

// The current place in the list of the camera looked through; -1 when there is none or it has left
// the list.
int CameraDrop::lookingIndex() const {
    if (!lookingAt_) return -1;
    for (std::size_t i = 0; i < spawnedCameras.size(); ++i)
        if (spawnedCameras[i]->id() == lookingAt_) return static_cast<int>(i);
    return -1;
}

// The camera looked through can go while the screen shows it: destroyed, or picked up (or left
// with a full hand, which takes it off the list). Then the screen returns to the player.
void CameraDrop::update() {
    if (rearmOnRelease_ && !app().input().action(InputAction::Fire)) {
        rearmOnRelease_ = false;
        if (WeaponSet* w = weapons()) w->setEnabled(true);
    }
    if (!lookingAt_ || lookingIndex() >= 0) return;
    if (GameObject* gone = app().objectById(lookingAt_))
        if (GameObject* v = viewOf(*gone)) v->setActive(false);
    StopLookingFromCamera();
}

}  // namespace fh
