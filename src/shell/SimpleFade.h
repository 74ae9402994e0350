// Fades its element in (or out) each time it is shown: the alpha of the element's canvas group, so
// everything inside the element fades with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace fh {

class SimpleFade : public Component {
public:
    float alphaSizeFrom = 0;
    float alphaSizeTo = 1;
    float time = 2;  // seconds
    Ease easeType = Ease::Linear;

    // Adds a canvas group to the element when it has none.
    void awake() override;
    void onEnable() override;

private:
    TweenHandle tween_;
};

}  // namespace fh
