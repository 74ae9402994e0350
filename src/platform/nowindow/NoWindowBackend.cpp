// Builds without the window backend (FH_WINDOW off) link this in its place: every run is headless.
#include "platform/backend/Backend.h"

namespace fh {

std::unique_ptr<Backend> makeWindowBackend(App&, const BackendOptions&) {
    return nullptr;
}

bool hasWindowBackend() {
    return false;
}

}  // namespace fh
