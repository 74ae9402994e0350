// Which camera draws the world.
#include "platform/visual/Camera.h"

#include "platform/core/App.h"

namespace fh {

Camera* Camera::drawing(const App& app) {
    Camera* best = nullptr;
    for (Camera* c : app.findAll<Camera>())
        if (c->enabled() && (!best || c->depth >= best->depth)) best = c;
    return best;
}

}  // namespace fh
