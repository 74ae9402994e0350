// Development aid: lists the meshes below its object in the log when it starts.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Test : public Component {
public:
    void start() override;
};

}  // namespace fh
