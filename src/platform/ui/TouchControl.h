// Marks a UI element that only a touch player needs (the on-screen trigger, zoom, reload, the stick):
// while the player uses the mouse and keyboard it and everything below it are neither drawn nor hit.
// The element stays active, so game code that shows and hides it keeps working unchanged.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class TouchControl : public Component {};

}  // namespace fh
