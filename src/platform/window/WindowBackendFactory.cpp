// The desktop's window backend, as the program asks for it at start.
#include "platform/window/WindowBackend.h"

namespace fh {

bool hasWindowBackend() {
    return true;
}

std::unique_ptr<Backend> makeWindowBackend(App& app, const BackendOptions& options) {
    WindowOptions window;
    window.portrait = options.portrait;
    window.phase = options.phase;
    auto backend = std::make_unique<WindowBackend>(app, window);
    backend->setStartTime(options.startTime);
    return backend;
}

}  // namespace fh
