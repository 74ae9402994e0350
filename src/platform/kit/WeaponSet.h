// The player's guns: the current weapon with its magazine and ammunition.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

struct Weapon {
    int id = 0;
    std::string name;
    float damage = 35;
    float fireInterval = 0.3f;
    int magazineSize = 8;
    int bulletsLeft = 8;   // rounds in the magazine
    int ammo = 40;         // rounds carried besides the magazine
    float zoomFov = 40;
};

class WeaponSet : public Component {
public:
    std::vector<Weapon> weapons;
    int currentWeapon = 0;

    Weapon* current() {
        return currentWeapon >= 0 && currentWeapon < static_cast<int>(weapons.size()) ? &weapons[currentWeapon] : nullptr;
    }
};

}  // namespace fh
