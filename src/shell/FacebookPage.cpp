// The social page link.
#include "shell/FacebookPage.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

// Chooses the link at each press: the device's package list is searched for an exact name match,
// and the result decides between the app link and the web address.
void FacebookPage::ButtonClick() {
    if (checkPackageAppIsPresent(kFacebookApp))
        deviceFor(app()).openURL("fb://page/" + pageId);
    else
        deviceFor(app()).openURL(pageWebAddress);
}

bool FacebookPage::checkPackageAppIsPresent(std::string package) {
    for (const std::string& installed : deviceFor(app()).installedPackages())
        if (installed == package) return true;
    return false;
}

}  // namespace fh
