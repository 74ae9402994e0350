// The app's display state.
#include "platform/ui/Display.h"

#include <memory>

#include "platform/core/App.h"

namespace fh {

Display& displayFor(App& app) {
    if (auto* d = app.findService<Display>()) return *d;
    return app.setService<Display>(std::make_shared<Display>());
}

}  // namespace fh
