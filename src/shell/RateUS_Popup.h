// The rate-us prompt: one for the whole run. Counted occasions show it on the call after every
// `displayPopupAfter` of them, until the player has followed the rate link ("isRated").
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class GameObject;

class RateUS_Popup : public Component {
public:
    static inline RateUS_Popup* instance = nullptr;

    int displayPopupAfter = 3;
    GameObject* popUp = nullptr;
    int rateUScount = 0;        // in memory only
    std::string storeLinkBase;  // the store's details link, followed by the app's identifier

    // The first one becomes `instance` and is kept across loads; a later one destroys its object.
    void awake() override;
    void onDestroy() override;

    void CheckRateUS();
    void SetGameAsRated();
    void btnRateClick();
    void btnNoClick();
};

}  // namespace fh
