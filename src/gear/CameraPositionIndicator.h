// The drop marker in front of the player while placing a camera: green, with the place button
// live, while it stands on the terrain ("Scene_03_Terrain"); red with the button dead otherwise. Over
// a relief it lies on the ground ahead, and stands on the terrain wherever the relief reaches.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Button;
class ParticleSystem;

class CameraPositionIndicator : public Component {
public:
    static constexpr const char* kTerrainName = "Scene_03_Terrain";
    static constexpr float kAboveGround = 0.05f;  // metres: where the marker floats over the ground

    ParticleSystem* particleSyatem = nullptr;  // taken from the marker's own object
    Button* placeCamera = nullptr;

    void awake() override;
    void update() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void show(bool onTerrain);
};

}  // namespace fh
