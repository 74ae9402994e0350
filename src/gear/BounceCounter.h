// Reports every impact of its object to the remote statistics sheet: one row per collision, with the
// object's name and the impact speed.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class SheetDataConnector;

class BounceCounter : public Component {
public:
    SheetDataConnector* conn = nullptr;  // the spreadsheet client; nothing is reported without one
    bool trackBounces = true;

    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace fh
