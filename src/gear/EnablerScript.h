// Runs the designer's actions when its object is shown (onShow) and when it is hidden (onHide), each
// list in its order.
#pragma once

#include "platform/core/ActionList.h"
#include "platform/core/Component.h"

namespace fh {

class EnablerScript : public Component {
public:
    ActionList onShow;
    ActionList onHide;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace fh
