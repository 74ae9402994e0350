// The weapon shop panel of the main menu.
#include "scenes/WeaponShopPanel.h"

#include "platform/core/App.h"
#include "scenes/UiBuilder.h"

namespace fh {

bool checkWeaponShopData(App&) {
    return true;
}

void buildWeaponShopPanel(App& app, GameObject& panel, Component& menu, CanvasGroup&) {
    ui::text(app, panel, "Title", "Weapon Shop", {0.5f, 0.f}, {0, 30}, {800, 80}, 56);
    ui::button(app, panel, "Play", "Play", {0.5f, 1.f}, {160, -60}, {260, 80})
        .wire(menu, "OnClickGunSelectionPlay");
    ui::button(app, panel, "Back", "Back", {0.5f, 1.f}, {-160, -60}, {260, 80})
        .wire(menu, "OnClickGunSelectionBack");
}

}  // namespace fh
