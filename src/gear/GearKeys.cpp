// Keys for the gear buttons.
#include "gear/GearKeys.h"

#include "gear/CameraDrop.h"
#include "gear/DropMeat.h"
#include "gear/DropTrap.h"
#include "level/Game_UI_Main.h"
#include "platform/core/App.h"
#include "platform/ui/Widgets.h"

namespace fh {

// Turns key presses into clicks on the on-screen button whose handler matches a component,
// operation and argument. The result of press steers update: when the first action of C or V
// yields false, the opposite one is tried, which makes those keys toggles.
bool GearKeys::press(Component* target, const std::string& op, const std::string& arg) {
    if (!target) return false;
    // An empty arg accepts a handler with whatever arguments. A button that is not clickable is
    // passed over, so another with the same handler can still answer.
    for (Button* b : app().findAll<Button>())
        for (const auto& h : b->onClick)
            if (h.target == target && h.op == op &&
                (arg.empty() || (h.args.size() == 1 && h.args[0] == arg)) && b->clickable())
                return b->click();
    return false;
}

namespace {
// A dialog of the HUD (start, pause, result) has the player's attention: the gear's keys wait.
bool dialogShown(App& app) {
    Game_UI_Main* hud = Game_UI_Main::Instence(app);
    if (!hud) return false;
    for (const GameObject* d :
         {hud->levelsStartDialog, hud->pauseDialog, hud->gameOverDialog, hud->levelCompleteDialog})
        if (d && d->activeInHierarchy()) return true;
    // So does the count that hands control back after a continue.
    return hud->handingBack();
}
}  // namespace

void GearKeys::update() {
    if (dialogShown(app())) return;
    const Input& in = app().input();
    if (in.keyDown("C") && !press(cameras, "SetCameraControl", "true"))
        press(cameras, "SetCameraControl", "false");
    if (in.keyDown("Mouse1")) press(cameras, "placeCamera");
    if (in.keyDown("V") && !press(cameras, "ShowCameraButtons")) press(cameras, "StopLookingFromCamera");
    // Key "1" sends "0" and key "3" sends "2", since cameras are indexed from zero.
    for (int i = 0; i < 3; ++i)
        if (in.keyDown(std::to_string(i + 1))) press(cameras, "LookFromPlacedCameras", std::to_string(i));
    if (in.keyDown("B")) press(meat, "PlaceMeat");
    if (in.keyDown("T")) press(traps, "PlaceTrap");
}

}  // namespace fh
