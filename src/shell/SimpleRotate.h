// Swings its object a quarter turn about the world's up axis and back, without end, from the moment
// it is shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace fh {

class SimpleRotate : public Component {
public:
    float time = 2;  // seconds each way
    Ease easeType = Ease::EaseOutElastic;

    void onEnable() override;

private:
    TweenHandle tween_;
};

}  // namespace fh
