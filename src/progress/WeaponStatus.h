// One gun's display in the weapon shop: shows the play button when the gun is owned, else the buy
// button and the price; becoming visible makes its gun the selected one.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class GameObject;

class WeaponStatus : public Component {
public:
    int gunID = 0;  // equals this display's place in the shop's `guns`
    int gunPrice = 0;
    GameObject* buyBtn = nullptr;
    GameObject* playBtn = nullptr;
    GameObject* pricePanel = nullptr;
    std::string gunName;  // as the shop's prompts name the gun

    // Sets the buttons from the stored status of gun `gunID`.
    void updateGunStatus(int gunID);

    void onEnable() override;
};

}  // namespace fh
