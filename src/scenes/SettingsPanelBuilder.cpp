// The settings panel's dialog: one row a setting, its name at the left and its control at the right
// (a value between - and +, or a switch showing On or Off), Back at the bottom. The player's own
// settings make the left column, the scenery's art (for slower devices) the right one.
#include "scenes/SettingsPanelBuilder.h"

#include "scenes/UiBuilder.h"
#include "shell/SettingsPanel.h"

namespace fh {

namespace {

constexpr float kRowTop = 96.f, kRowStep = 60.f;
constexpr float kColumn = 620.f;
const glm::vec2 kBox{2 * kColumn, 640.f};

float rowY(int row) {
    return kRowTop + kRowStep * static_cast<float>(row);
}

// A row's place: its column (0 at the left, 1 at the right) and its row within the column.
struct Row {
    int column = 0, row = 0;
    float y() const { return rowY(row); }
    // How far the column's right edge is from the box's.
    float right() const { return column == 0 ? -kColumn : 0.f; }
    float left() const { return column == 0 ? 0.f : kColumn; }
};

void rowLabel(App& app, GameObject& box, Row at, const std::string& name, const std::string& label) {
    Text& t = ui::text(app, box, name + "Label", label, {0.f, 0.f}, {at.left() + 40.f, at.y()}, {300.f, 52.f},
                       ui::type::body);
    t.align = Text::Align::Left;
}

// A value between a - and a + button, each wired to `op` with -1 or +1 steps.
Text& stepper(App& app, GameObject& box, SettingsPanel& panel, Row at, const std::string& name,
              const std::string& label, const char* op) {
    rowLabel(app, box, at, name, label);
    ui::button(app, box, name + "Down", "-", {1.f, 0.f}, {at.right() - 270.f, at.y()}, {64.f, 52.f})
        .wire(panel, op, {"-1"});
    ui::button(app, box, name + "Up", "+", {1.f, 0.f}, {at.right() - 40.f, at.y()}, {64.f, 52.f})
        .wire(panel, op, {"1"});
    Text& value = ui::text(app, box, name, "", {1.f, 0.f}, {at.right() - 110.f, at.y()}, {150.f, 52.f},
                           ui::type::heading);
    value.color = ui::palette::gold;
    return value;
}

// A switch: a button whose label is the setting's state.
Text& toggle(App& app, GameObject& box, SettingsPanel& panel, Row at, const std::string& name,
             const std::string& label, const char* op) {
    rowLabel(app, box, at, name, label);
    Button& b = ui::button(app, box, name, "", {1.f, 0.f}, {at.right() - 40.f, at.y()}, {294.f, 52.f});
    b.wire(panel, op);
    return *b.gameObject().child("Label")->getComponent<Text>();
}

}  // namespace

SettingsPanel& buildSettingsPanel(App& app, GameObject& parent, CanvasGroup* below, bool popIn) {
    GameObject& dialog = ui::dialog(app, parent, "SettingsPanel", "Settings", {0.5f, 0.5f}, {0.f, 0.f}, kBox);
    if (popIn) ui::popIn(*dialog.child("Box"));
    auto& panel = dialog.addComponent<SettingsPanel>();
    panel.below = below;
    GameObject& box = *dialog.child("Box");
    panel.sensitivityText =
        &stepper(app, box, panel, {0, 0}, "Sensitivity", "Look sensitivity", "OnClickSensitivity");
    panel.invertText = &toggle(app, box, panel, {0, 1}, "InvertY", "Invert look", "OnClickInvertY");
    panel.effectsText = &stepper(app, box, panel, {0, 2}, "Effects", "Effects volume", "OnClickEffects");
    panel.musicText = &stepper(app, box, panel, {0, 3}, "Music", "Music volume", "OnClickMusic");
    panel.fullscreenText = &toggle(app, box, panel, {0, 4}, "Fullscreen", "Full screen", "OnClickFullscreen");
    panel.frameRateText =
        &toggle(app, box, panel, {0, 5}, "FrameRate", "Show frame rate", "OnClickFrameRate");
    panel.renderScaleText =
        &stepper(app, box, panel, {0, 6}, "RenderScale", "Render scale", "OnClickRenderScale");
    panel.grassText = &stepper(app, box, panel, {1, 0}, "GrassDensity", "Grass", "OnClickGrassDensity");
    panel.shadowsText = &toggle(app, box, panel, {1, 1}, "Shadows", "Shadows", "OnClickShadows");
    panel.viewDistanceText =
        &stepper(app, box, panel, {1, 2}, "ViewDistance", "View distance", "OnClickViewDistance");
    ui::withIcon(app, ui::button(app, box, "Back", "Back", {0.5f, 1.f}, {0.f, -24.f}, {260.f, 64.f}),
                 Icon::Back)
        .wire(panel, "OnClickBack");
    return panel;
}

}  // namespace fh
