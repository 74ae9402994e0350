// A creature's marker on the minimap: drawn while the component is enabled.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class MinimapMarker : public Component {
public:
    std::string style = "enemy";  // how the minimap draws it
};

}  // namespace fh
