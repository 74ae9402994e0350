// The camera the world is seen from.
#include "platform/visual/Camera.h"

#include "platform/core/App.h"

namespace fh {

Camera* Camera::main(const App& app) {
    for (Camera* c : app.findAll<Camera>())
        if (c->enabled() && c->gameObject().tag() == "MainCamera") return c;
    return nullptr;
}

}  // namespace fh
