// "Main" (index 1): the title screen with its play button.
#include "platform/core/App.h"
#include "scenes/RemoteConfigBuilders.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "shell/TitleScreen.h"

namespace fh {

bool buildMain(App& app) {
    GameObject& root = ui::canvas(app, "Main");
    ui::panel(app, root, "Background", {0.06f, 0.16f, 0.09f, 1.f});
    auto& title = root.addComponent<TitleScreen>();
    ui::text(app, root, "Title", "Forest Hunt", {0.5f, 0.3f}, {0, 0}, {800, 120}, 72);
    ui::button(app, root, "Play", "Play", {0.5f, 0.6f}, {0, 0}, {320, 90}).wire(title, "OnClickPlay");
    buildPromotionStrip(app, root);
    return true;
}

}  // namespace fh
