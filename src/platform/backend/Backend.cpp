// Picks the backend a run plays on.
#include "platform/backend/Backend.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/App.h"

namespace fh {

int Backend::runFrames(App& app, const std::function<int()>& finished) {
    while (!app.quitRequested())
        app.frame();
    return finished();
}

std::unique_ptr<Backend> makeBackend(App& app, bool window, const BackendOptions& options) {
    if (window)
        if (auto b = makeWindowBackend(app, options)) return b;
    return std::make_unique<HeadlessBackend>();
}

}  // namespace fh
