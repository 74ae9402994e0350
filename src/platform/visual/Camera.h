// A point of view on the world. Every active, enabled camera could draw the world; the one with the
// highest depth does (the later made wins a tie), so a trail camera's view takes over the screen
// while the player's own camera (tagged "MainCamera") stays enabled beneath it. Without any, the
// renderer looks from the player's eyes. The picture's aspect ratio comes from the drawing camera
// when it sets one.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace fh {

class App;

class Camera : public Component {
public:
    float aspect = 0;        // width / height of the picture; 0 follows the window
    float fieldOfView = 65;  // vertical, degrees
    int depth = 0;
    // Drawn as a trail camera sees at dawn: a green cast and film grain over the world.
    bool nightVision = false;

    // The enabled camera on the first active object tagged "MainCamera", or nullptr.
    static Camera* main(const App& app);
    // The camera that draws the world now, or nullptr when no camera is active and enabled.
    static Camera* drawing(const App& app);
    // The same among `cameras`, the app's cameras on active objects in creation order (as findAll
    // gives them): for a caller that asks every frame and keeps the list's storage.
    static Camera* drawing(const std::vector<Camera*>& cameras);
};

}  // namespace fh
