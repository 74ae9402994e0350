// The intro overlay.
#include "shell/LoadingGame_Manager.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

// Tests the process-wide flag before setting it, so the first start leaves the overlay showing and
// later ones hide it; with the order reversed it would never show.
void LoadingGame_Manager::start() {
    if (isDisplayed) gameObject().setActive(false);
    isDisplayed = true;
}

void LoadingGame_Manager::update() {
    if (app().input().keyUp("Escape")) btnPlayClick();
}

void LoadingGame_Manager::btnPlayClick() {
    gameObject().setActive(false);
}

void LoadingGame_Manager::OpenLink(std::string url) {
    deviceFor(app()).openURL(url);
    gameObject().setActive(false);
}

}  // namespace fh
