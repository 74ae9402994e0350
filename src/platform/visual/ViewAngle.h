// The field of view the world is seen with from this object and the objects below it (a zoomed scope
// narrows it). The weapons set it every frame; the renderer uses it.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class ViewAngle : public Component {
public:
    float fieldOfView = 60;  // degrees, vertical
};

}  // namespace fh
