// The weapon shop as the main menu's gun-selection panel: its data check and its builder.
#pragma once

namespace fh {
class App;
class CanvasGroup;
class Component;
class GameObject;

// Reads and checks what the shop needs from the content folder (the guns file with their prices).
// On a fault writes one error line naming the file, the gun and the field and returns false; the
// menu's builder calls it before it makes any object.
bool checkWeaponShopData(App& app);

// Fills `panel` (the menu's gun-selection panel, inactive when this is called) with the shop: one
// display per gun, the cash text, the buy, not-enough-cash and free-cash popups. An owned gun's play
// button calls `menu`'s "OnClickGunSelectionPlay", the back button "OnClickGunSelectionBack"; the
// shop's popups make `mainCanvas` non-interactive while they show.
void buildWeaponShopPanel(App& app, GameObject& panel, Component& menu, CanvasGroup& mainCanvas);
}  // namespace fh
