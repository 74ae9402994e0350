// What the desktop's and the browser's window backends share as the program asks for one at start:
// the window's options from the program's and the start time the first frame is timed from. Each
// platform's factory file brings only the backend it makes.
#include <utility>

#include "platform/window/WindowBackend.h"

namespace fh {

bool hasWindowBackend() {
    return true;
}

std::unique_ptr<Backend> makeWindowBackend(App& app, const BackendOptions& options) {
    WindowOptions window;
    window.portrait = options.portrait;
    window.phase = options.phase;
    std::unique_ptr<WindowBackend> backend = WindowBackend::makeForPlatform(app, std::move(window));
    backend->setStartTime(options.startTime);
    return backend;
}

}  // namespace fh
