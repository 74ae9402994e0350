// Marks a pooled bullet-hole decal: the shot leaves it attached under what it hit, and it goes back
// to the shared pool a moment later or when that object is taken away.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class BulletHoleDecal : public Component {};

}  // namespace fh
