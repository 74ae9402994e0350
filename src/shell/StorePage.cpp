// This app's store page.
#include "shell/StorePage.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

std::string storePage(App& app, const std::string& storeLinkBase) {
    return storeLinkBase + app.device().identifier();
}

void openStorePage(App& app, const std::string& storeLinkBase) {
    app.device().openURL(storePage(app, storeLinkBase));
}

}  // namespace fh
