// This app's store page.
#include "shell/StorePage.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

std::string storePage(App& app, const std::string& storeLinkBase) {
    // Joined with no separator, so storeLinkBase must end exactly where the identifier starts, for
    // example with "id=".
    return storeLinkBase + deviceFor(app).identifier();
}

void openStorePage(App& app, const std::string& storeLinkBase) {
    deviceFor(app).openURL(storePage(app, storeLinkBase));
}

}  // namespace fh
