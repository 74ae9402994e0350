// The main camera, and the camera that draws the world.
#include "platform/visual/Camera.h"

#include "platform/core/App.h"

namespace fh {

Camera* Camera::main(const App& app) {
    for (Camera* c : app.findAll<Camera>())
        if (c->enabled() && c->gameObject().tag() == "MainCamera") return c;
    return nullptr;
}

Camera* Camera::drawing(const App& app) {
    return drawing(app.findAll<Camera>());
}

Camera* Camera::drawing(const std::vector<Camera*>& cameras) {
    Camera* best = nullptr;
    for (Camera* c : cameras)
        if (c->enabled() && (!best || c->depth >= best->depth)) best = c;
    return best;
}

}  // namespace fh
