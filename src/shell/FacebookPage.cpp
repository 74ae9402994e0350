// The social page link.
#include "shell/FacebookPage.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

void FacebookPage::ButtonClick() {
    if (checkPackageAppIsPresent(kFacebookApp))
        app().device().openURL("fb://page/" + pageId);
    else
        app().device().openURL(pageWebAddress);
}

bool FacebookPage::checkPackageAppIsPresent(std::string package) {
    for (const std::string& installed : app().device().installedPackages())
        if (installed == package) return true;
    return false;
}

}  // namespace fh
