// Setting trail cameras down and looking through them, on the player object. Placing mode swaps the
// shooting controls for the drop marker and the place button; each press of the place button sets
// one camera down above the marker, turned the way the player looks. The look button switches the
// screen to the placed cameras, one button per camera.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Component.h"
#include "platform/core/PressGuard.h"

namespace fh {

class Camera;
class FPSPlayer;
class WeaponSet;

class CameraDrop : public Component {
public:
    GameObject* weaponController = nullptr;
    GameObject* buttonEnablleCameraControl = nullptr;
    GameObject* buttonEnablleShootControl = nullptr;
    GameObject* buttonZoom = nullptr;
    GameObject* buttonReload = nullptr;
    GameObject* buttonSwitchWeapon = nullptr;
    GameObject* buttonShoot1 = nullptr;
    GameObject* buttonShoot2 = nullptr;
    GameObject* buttonPlaceCamera = nullptr;
    GameObject* lookFromCamButton = nullptr;
    GameObject* cameraDropPosition = nullptr;
    Prefab cameraToSpawn;  // a camera item whose first child is its view
    FPSPlayer* playerComponent = nullptr;
    std::vector<GameObject*> ObjectsForCameraView;
    std::vector<GameObject*> ObjectsForSecondCameras;
    std::vector<GameObject*> cameraButtons;  // each with an Image
    Camera* myCamera = nullptr;
    int weaponIndexInUse = 0;
    std::string selectedCamera = "CameraSlotSelected";
    std::string UnSelectedCamera = "CameraSlot";
    std::string inHandName = "Trail camera";  // what the HUD names in hand while placing

    // The placed cameras, oldest first; emptied whenever a CameraDrop starts.
    static inline std::vector<GameObject*> spawnedCameras;

    // The placed camera looked through now (its place in spawnedCameras), -1 for the player's view.
    int lookingIndex() const;

    void SetCameraControl(bool value);
    void placeCamera();
    void ShowCameraButtons();
    void LookFromPlacedCameras(int index);
    void StopLookingFromCamera();

    void start() override;
    void update() override;

private:
    static void showAll(const std::vector<GameObject*>& objects, bool on);
    static GameObject* viewOf(GameObject& camera);
    WeaponSet* weapons() const;
    int placed_ = 0;               // cameras set down in this scene, for their names
    PressGuard placeGuard_;        // one camera per press of the place button
    std::uint64_t lookingAt_ = 0;  // object id of the camera looked through
    bool gunReturning_ = false;    // placing has ended; the gun comes back shortly
    bool rearmOnRelease_ = false;  // the gun is back; its keys wake when fire is let go
};

}  // namespace fh
