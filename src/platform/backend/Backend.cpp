// Picks the backend a run plays on.
#include "platform/backend/Backend.h"

#include "platform/backend/HeadlessBackend.h"

namespace fh {

std::unique_ptr<Backend> makeBackend(App& app, bool window, const BackendOptions& options) {
    if (window)
        if (auto b = makeWindowBackend(app, options)) return b;
    return std::make_unique<HeadlessBackend>();
}

}  // namespace fh
