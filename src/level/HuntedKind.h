// The kind of creature (as the creatures file names it) on the object that takes its damage: the
// hunt record counts kills by it.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class HuntedKind : public Component {
public:
    std::string kind;
};

}  // namespace fh
