// The game's icons, drawn from the UI renderer's shapes: each laid out on a unit square and fitted
// into the rect it is given, in colours of its own.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fh {

class UiRenderer;

// Draws `icon` in the largest square centred in `r`; `tint` multiplies its colours (white keeps
// them, its alpha fades the whole icon).
void drawIcon(UiRenderer& ui, Icon icon, const UiRect& r, glm::vec4 tint);

}  // namespace fh
