// The privacy popup.
#include "shell/PrivacyPolicy.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

void PrivacyPolicy::btnYes() {
    app().device().openURL(privacyPolicyPage);
}

}  // namespace fh
