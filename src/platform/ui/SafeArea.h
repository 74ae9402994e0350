// Keeps a UI element clear of what hides part of the screen: it is laid out in the part of its parent
// clear of the screen's insets (a notch, rounded corners, a home bar) and, with `clearOfAds`, that no
// banner covers; with `fit` it shrinks (contents and all) until it fits there. Without `clearOfAds` it
// only keeps clear of the insets and fits its parent: a screen drawn for the reference size still shows
// whole in a narrow window.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace fh {

class SafeArea : public Component {
public:
    bool clearOfAds = true;
    bool fit = true;
};

// The largest part of `area` left when each covered rectangle that reaches into it is cut away as
// a strip along one edge (top, bottom, left or right, whichever leaves the most). A banner centred at
// the top cuts a strip off the top; a tall banner in a corner of a wide screen cuts a column. When
// nothing would be left, the area is kept whole: better drawn under an ad than not at all.
UiRect safeRect(const UiRect& area, const std::vector<UiRect>& covered);

// The part of `area` inside `room`; `area` itself when they do not meet.
UiRect clearOf(const UiRect& area, const UiRect& room);

// `placed` shrunk about its centre, contents and all, until it fits in `room`, and moved inside it.
UiPlacement fitInside(UiPlacement placed, const UiRect& room);

}  // namespace fh
