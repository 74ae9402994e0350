// The update-required prompt: shown for the run when the version the remote sheet names for this app
// ("Version") differs from the running one. With `restrictUpdate` it cannot be dismissed.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class GameObject;

class UpDateGame : public Component {
public:
    GameObject* upgradePopUp = nullptr;
    bool restrictUpdate = false;
    std::string storeLinkBase;

    // Keeps its object across loads, then shows the prompt when an update is required.
    void start() override;
    // A stored "Version" that is neither empty nor the running version; none stored: no update.
    bool isUpdateRequire() const;
    void btnUpdate();
    void btnCancel();
};

}  // namespace fh
