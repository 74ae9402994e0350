// The update-required prompt.
#include "shell/UpDateGame.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/StorePage.h"

namespace fh {

void UpDateGame::start() {
    // The object is kept before the version test, so it outlives scene loads even when no prompt
    // is shown.
    app().keepAcrossLoads(gameObject());
    if (isUpdateRequire() && upgradePopUp) upgradePopUp->setActive(true);
}

bool UpDateGame::isUpdateRequire() const {
    const std::string& running = deviceFor(app()).version();
    // The running version is also the default, so a missing "Version" compares equal to it and
    // asks for no update.
    const std::string stored = prefsFor(app()).getString("Version", running);
    return stored != running && !stored.empty();
}

void UpDateGame::btnUpdate() {
    openStorePage(app(), storeLinkBase);
}

void UpDateGame::btnCancel() {
    if (restrictUpdate) return;
    if (upgradePopUp) upgradePopUp->setActive(false);
    app().destroy(gameObject());
}

}  // namespace fh
