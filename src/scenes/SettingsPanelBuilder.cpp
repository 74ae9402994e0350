// The settings panel's dialog: one row a setting, its name at the left and its control at the right
// (a value between - and +, or a switch showing On or Off), Back at the bottom.
#include "scenes/SettingsPanelBuilder.h"

#include "scenes/UiBuilder.h"
#include "shell/SettingsPanel.h"

namespace fh {

namespace {

constexpr float kRowTop = 96.f, kRowStep = 60.f;
const glm::vec2 kBox{700.f, 640.f};

float rowY(int row) {
    return kRowTop + kRowStep * static_cast<float>(row);
}

void rowLabel(App& app, GameObject& box, int row, const std::string& name, const std::string& label) {
    Text& t = ui::text(app, box, name + "Label", label, {0.f, 0.f}, {40.f, rowY(row)}, {300.f, 52.f},
                       ui::type::body);
    t.align = Text::Align::Left;
}

// A value between a - and a + button, each wired to `op` with -1 or +1 steps.
Text& stepper(App& app, GameObject& box, SettingsPanel& panel, int row, const std::string& name,
              const std::string& label, const char* op) {
    rowLabel(app, box, row, name, label);
    ui::button(app, box, name + "Down", "-", {1.f, 0.f}, {-270.f, rowY(row)}, {64.f, 52.f})
        .wire(panel, op, {"-1"});
    ui::button(app, box, name + "Up", "+", {1.f, 0.f}, {-40.f, rowY(row)}, {64.f, 52.f})
        .wire(panel, op, {"1"});
    Text& value =
        ui::text(app, box, name, "", {1.f, 0.f}, {-110.f, rowY(row)}, {150.f, 52.f}, ui::type::heading);
    value.color = ui::palette::gold;
    return value;
}

// A switch: a button whose label is the setting's state.
Text& toggle(App& app, GameObject& box, SettingsPanel& panel, int row, const std::string& name,
             const std::string& label, const char* op) {
    rowLabel(app, box, row, name, label);
    Button& b = ui::button(app, box, name, "", {1.f, 0.f}, {-40.f, rowY(row)}, {294.f, 52.f});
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
        &stepper(app, box, panel, 0, "Sensitivity", "Look sensitivity", "OnClickSensitivity");
    panel.invertText = &toggle(app, box, panel, 1, "InvertY", "Invert look", "OnClickInvertY");
    panel.effectsText = &stepper(app, box, panel, 2, "Effects", "Effects volume", "OnClickEffects");
    panel.musicText = &stepper(app, box, panel, 3, "Music", "Music volume", "OnClickMusic");
    panel.fullscreenText = &toggle(app, box, panel, 4, "Fullscreen", "Full screen", "OnClickFullscreen");
    panel.frameRateText = &toggle(app, box, panel, 5, "FrameRate", "Show frame rate", "OnClickFrameRate");
    panel.renderScaleText = &stepper(app, box, panel, 6, "RenderScale", "Render scale", "OnClickRenderScale");
    ui::withIcon(app, ui::button(app, box, "Back", "Back", {0.5f, 1.f}, {0.f, -24.f}, {260.f, 64.f}),
                 Icon::Back)
        .wire(panel, "OnClickBack");
    return panel;
}

}  // namespace fh
