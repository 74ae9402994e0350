// The frame loop every backend runs unless its platform drives the frames itself. Apart from the
// backend factory, so that linking a backend does not pull in every other one.
#include "platform/backend/Backend.h"
#include "platform/core/App.h"

namespace fh {

int Backend::runFrames(App& app, const std::function<int()>& finished) {
    while (!app.quitRequested())
        app.frame();
    return finished();
}

}  // namespace fh
