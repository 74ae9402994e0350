// Ties the medium banner to a panel: it shows at the bottom left while the panel's object is active.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class MediationHandler;

class MediumBannerHandler : public Component {
public:
    // Found when the component wakes, which precedes its first activation; null: do nothing.
    MediationHandler* mediationHandler = nullptr;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace fh
