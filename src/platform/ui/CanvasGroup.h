// Makes everything below it non-interactive (and faded) without hiding it.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class CanvasGroup : public Component {
public:
    bool interactable = true;
    float alpha = 1.f;
};

}  // namespace fh
