// The exit popup's promotion tiles.
#include "shell/QuitGame_Manager.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

// Hides all tiles on each enable, then activates one drawn at random; drawing a null entry leaves
// the popup without a tile.
void QuitGame_Manager::onEnable() {
    if (Games.empty()) return;
    for (GameObject* g : Games)
        if (g) g->setActive(false);
    if (GameObject* g = Games[app().random().range(0, static_cast<int>(Games.size()))]) g->setActive(true);
}

void QuitGame_Manager::OpenLink(std::string url) {
    deviceFor(app()).openURL(url);
}

}  // namespace fh
