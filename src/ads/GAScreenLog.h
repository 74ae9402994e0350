// A marker component scenes may carry for screen analytics; it has no behaviour.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class GAScreenLog : public Component {};

}  // namespace fh
