// Hides the medium banner whenever its object becomes active again (not on the first activation:
// the handler is only looked up when the component starts).
#pragma once

#include "platform/core/Component.h"

namespace fh {

class MediationHandler;

class ShowAd : public Component {
public:
    MediationHandler* ads_shows = nullptr;

    void start() override;
    void onEnable() override;
};

}  // namespace fh
