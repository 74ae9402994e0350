// The art settings as a service of the app.
#include "platform/visual/ArtSettings.h"

#include <memory>

#include "platform/core/App.h"

namespace fh {

ArtSettings& ArtSettings::of(App& app) {
    if (auto* a = app.findService<ArtSettings>()) return *a;
    return app.setService<ArtSettings>(std::make_shared<ArtSettings>());
}

const ArtSettings* ArtSettings::find(const App& app) {
    return app.findService<ArtSettings>();
}

}  // namespace fh
