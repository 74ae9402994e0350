// What the renderer adds over the 3D view in play: the reticle (the crosshair, the pick-up hand, or
// the scope while a scoped gun is zoomed), the hit marker and the minimap, drawn from the Reticle and Minimap
// widgets; neither while a camera other than the player's draws the world.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace fh {

class App;
class Camera;
class Reticle;
class UiLayout;
class UiRenderer;

class HudOverlay {
public:
    // The scope's dark surround, rim and cross, drawn before the HUD so that the HUD stays readable
    // over it.
    void drawScope(const App& app, const UiLayout& layout, UiRenderer& ui, glm::vec2 window) const;
    // The crosshair or pick-up hand, the hit marker and the minimap, over the HUD.
    void draw(const App& app, const UiLayout& layout, UiRenderer& ui, glm::vec2 window) const;

    // A marker's place on the minimap: the offset from the player turned so the player's heading
    // points up, in metres (x right, y up on screen).
    static glm::vec2 mapOffset(glm::vec3 player, float headingDegrees, glm::vec3 marker);

private:
    // The player's reticle when the player's view is on screen with no dialog over it.
    const Reticle* playerReticle(const App& app, const UiLayout& layout) const;
    // The app's cameras, found again at each call; the list keeps its storage between frames.
    mutable std::vector<Camera*> cameras_;
};

}  // namespace fh
