// Builder of the HUD's play-feel layer.
#include "scenes/PlayFeelHud.h"

#include <string>

#include "level/DamageWarning.h"
#include "level/Game_UI_Main.h"
#include "platform/kit/FPSPlayer.h"
#include "scenes/UiBuilder.h"

namespace fh {

namespace {

constexpr glm::vec4 kBlood{0.85f, 0.05f, 0.03f, 0.f};  // transparent until a blow
constexpr float kEdge = 70.f;                          // reference pixels of each edge's band

Image& edgeBand(App& app, GameObject& layer, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    GameObject& o = ui::element(app, layer, name, anchor, {0.f, 0.f}, size);
    auto& img = o.addComponent<Image>();
    img.color = kBlood;
    return img;
}

}  // namespace

void buildPlayFeelHud(App& app, Game_UI_Main& hud, GameObject& player) {
    GameObject& canvas = hud.gameObject();
    GameObject& layer = ui::element(app, canvas, "PlayFeel", {0.5f, 0.5f}, {0.f, 0.f}, {1280.f, 720.f});
    if (auto* place = layer.getComponent<RectTransform>()) place->stretch();
    // First on the canvas: drawn beneath the HUD's texts, buttons and dialogs, so a red edge never
    // shields a button from a press (the topmost picture under a press decides) nor stains a dialog.
    layer.setSiblingIndex(0);

    auto& warning = layer.addComponent<DamageWarning>();
    warning.player = player.getComponentInChildren<FPSPlayer>(true);
    GameObject& flash = ui::element(app, layer, "DamageFlash", {0.5f, 0.5f}, {0.f, 0.f}, {1280.f, 720.f});
    if (auto* place = flash.getComponent<RectTransform>()) place->stretch();
    warning.edges = {&edgeBand(app, flash, "Top", {0.5f, 0.f}, {1280.f, kEdge}),
                     &edgeBand(app, flash, "Bottom", {0.5f, 1.f}, {1280.f, kEdge}),
                     &edgeBand(app, flash, "Left", {0.f, 0.5f}, {kEdge, 720.f}),
                     &edgeBand(app, flash, "Right", {1.f, 0.5f}, {kEdge, 720.f})};
    Text& arrow = ui::text(app, layer, "AttackerArrow", "^", {0.5f, 0.5f}, {0.f, 0.f}, {90.f, 90.f}, 72);
    arrow.color = {1.f, 0.2f, 0.12f, 1.f};
    warning.arrow = &arrow;

    Text& count = ui::text(app, layer, "HandBackCount", "3", {0.5f, 0.5f}, {0.f, -60.f}, {240.f, 160.f}, 120);
    count.gameObject().setActive(false);
    hud.handBackText = &count;
}

}  // namespace fh
