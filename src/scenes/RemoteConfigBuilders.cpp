// The remote configuration's builders.
#include "scenes/RemoteConfigBuilders.h"

#include "gear/BounceCounter.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/visual/Shape.h"
#include "scenes/ContentFiles.h"
#include "scenes/UiBuilder.h"
#include "shell/MoreGame.h"
#include "shell/PromotionStrip.h"
#include "shell/SheetDataConnector.h"
#include "shell/SheetSettings.h"

namespace fh {

// The settings are loaded and checked before any object is made, so a false return leaves no
// half-built MoreGame behind and a later call starts again from the file.
bool buildRemoteConfig(App& app) {
    // The object outlives scene loads; coming back to this scene finds it and adds none.
    if (app.findFirst<MoreGame>(true)) return true;
    std::string error;
    auto settings = loadSheetSettings(app.config().contentFile(app.config().sheetFile, "sheet.json"), error);
    if (!settings) {
        Log::error(error);
        return false;
    }
    // An empty sheetUrl keeps the file's address. The override replaces only that one field, so
    // the settings file must still load even when an address is given.
    if (const std::string& url = app.config().sheetUrl; !url.empty()) {
        // The command line's address is held to the settings file's rule.
        if (std::string why; !checkServiceAddress(url, why)) {
            Log::error("--sheet-url: " + why);
            return false;
        }
        // This has to come before applyTo below, which hands the settings to the connector.
        settings->webServiceUrl = url;
    }
    GameObject& o = app.createObject("MoreGame");
    auto& connector = o.addComponent<SheetDataConnector>();
    settings->applyTo(connector);
    connector.password = sheetPassword();
    o.addComponent<MoreGame>().moreGameLoadingTime = settings->moreGameLoadingTime;
    return true;
}

void buildPromotionStrip(App& app, GameObject& parent, glm::vec2 offset, glm::vec2 size) {
    GameObject& holder = ui::element(app, parent, "MoreGames", {0.5f, 0.f}, offset, size);
    auto& strip = holder.addComponent<PromotionStrip>();
    // The component sits on the holder and the visible part is a child, so hiding the child leaves
    // the holder itself active.
    GameObject& shown = app.createObject("Strip", &holder);
    shown.addComponent<RectTransform>().stretch();
    shown.addComponent<Image>().color = {0.f, 0.f, 0.f, 0.3f};
    strip.strip = &shown;
    strip.tiles = &ui::element(app, shown, "Tiles", {0.5f, 0.5f}, {0.f, 0.f}, size - glm::vec2(16.f));
    // Tiles keep 8 units clear above and below and a 16:9 shape: a strip 106 high gives tiles 90
    // high and 160 wide.
    strip.tileHeight = size.y - 16.f;
    strip.tileWidth = strip.tileHeight * 16.f / 9.f;
    shown.setActive(false);
}

void buildBounceBall(App& app, GameObject& parent, const LevelDef& level) {
    constexpr float kRadius = 0.3f;
    GameObject& ball = app.createObject("Ball", &parent);
    // Clear of the ground and of the player's start, so that only a bump begins a contact.
    ball.transform.setPosition(level.startPosition + glm::vec3(1.5f, kRadius + 0.05f, 2.5f));
    auto& shape = ball.addComponent<Shape>();
    shape.kind = ShapeKind::Sphere;
    // The shape takes a diameter (0.6) and the collider a radius (0.3); both come from kRadius, so
    // the drawn ball and the solid one stay matched.
    shape.size = glm::vec3(kRadius * 2);
    shape.color = {0.85f, 0.2f, 0.15f, 1.f};
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>().setRadius(kRadius);
    auto& counter = ball.addComponent<BounceCounter>();
    // Without a MoreGame instance, conn keeps its default and the ball is still built.
    if (MoreGame::instance) counter.conn = MoreGame::instance->getComponent<SheetDataConnector>();
}

}  // namespace fh
