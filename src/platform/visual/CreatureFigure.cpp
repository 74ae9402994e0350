// The app's creature motion setting.
#include "platform/visual/CreatureFigure.h"

#include <memory>

#include "platform/core/App.h"

namespace fh {

// Keeps one motion switch per app as a service: `of` creates it when absent, while the const query
// creates nothing and takes absence as on.
CreatureMotion& CreatureMotion::of(App& app) {
    if (auto* m = app.findService<CreatureMotion>()) return *m;
    return app.setService<CreatureMotion>(std::make_shared<CreatureMotion>());
}

bool CreatureMotion::animated(const App& app) {
    const auto* m = app.findService<CreatureMotion>();
    return !m || m->on;
}

}  // namespace fh
