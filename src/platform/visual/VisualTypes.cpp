// Registration of the visual component types.
#include "platform/visual/VisualTypes.h"

#include "platform/core/Registry.h"
#include "platform/visual/Camera.h"

namespace fh {

void registerVisualTypes(Registry& r) {
    r.add<Camera>("Camera", [](TypeBuilder<Camera>& t) { t.field("aspect", &Camera::aspect); });
}

}  // namespace fh
