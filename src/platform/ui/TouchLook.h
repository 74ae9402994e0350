// Marks the part of the screen where a finger that lands on no button turns the view by dragging.
// Its rectangle is the area; a finger that starts on a button never turns the view.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class TouchLook : public Component {
public:
    float degreesPerPixel = 0.25f;  // at the standard sensitivity, per reference pixel dragged
};

}  // namespace fh
