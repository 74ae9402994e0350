// The browser's window backend, as the shared factory asks for it.
#include <utility>

#include "platform/window/BrowserBackend.h"

namespace fh {

std::unique_ptr<WindowBackend> WindowBackend::makeForPlatform(App& app, WindowOptions options) {
    return std::make_unique<BrowserBackend>(app, std::move(options));
}

}  // namespace fh
