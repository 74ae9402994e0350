// The start-up scene (index 0): hands over to the menu after a short splash.
#include "platform/core/App.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "shell/LoadLevel.h"

namespace fh {

bool buildStartup(App& app) {
    GameObject& root = ui::canvas(app, "Startup");
    ui::panel(app, root, "Splash", {0.05f, 0.12f, 0.07f, 1.f});
    ui::text(app, root, "Title", "Forest Hunt", {0.5f, 0.45f}, {0, 0}, {800, 120}, 72);
    root.addComponent<LoadLevel>().Delay = 2.2f;
    return true;
}

}  // namespace fh
