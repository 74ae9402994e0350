// The desktop's window backend, as the shared factory asks for it.
#include <utility>

#include "platform/window/WindowBackend.h"

namespace fh {

std::unique_ptr<WindowBackend> WindowBackend::makeForPlatform(App& app, WindowOptions options) {
    return std::make_unique<WindowBackend>(app, std::move(options));
}

}  // namespace fh
