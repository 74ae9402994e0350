// The privacy popup.
#include "shell/PrivacyPolicy.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

void PrivacyPolicy::btnYes() {
    deviceFor(app()).openURL(privacyPolicyPage);
}

}  // namespace fh
