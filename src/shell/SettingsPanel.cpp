// The settings panel.
#include "shell/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/ArtSettings.h"
#include "platform/visual/RenderScale.h"

namespace fh {

namespace {
// Drives the settings panel from its buttons. Opening loads the stored settings into settings_ and
// holds the screen below; most buttons then change one field and call commit(), which saves,
// applies and redraws. The render scale is the exception: it lives outside settings_, goes through
// setRenderScale and needs only the redraw. Closing gives the screen below the interactivity it
// had before.
void setText(Text* t, const std::string& s) {
    if (t) t->text = s;
}
std::string onOff(bool on) {
    return on ? "On" : "Off";
}
std::string percent(int v) {
    return std::to_string(v) + " %";
}
}  // namespace

void SettingsPanel::OnClickSettings() {
    // A second call while open would save the already held state of `below` as its former one, and
    // closing would then leave that screen dead.
    if (gameObject().activeSelf()) return;
    // Read again at each opening, so changes stored elsewhere since the last one are not
    // overwritten by the next commit.
    settings_ = applyStoredSettings(app());
    // The texts are filled in before the panel becomes active, so it does not appear with old
    // values.
    refresh();
    if (below) {
        belowWasInteractable_ = below->interactable;
        below->interactable = false;
    }
    gameObject().setActive(true);
}

void SettingsPanel::OnClickBack() {
    // Without this, a Back while closed would write a stale value into `below`.
    if (!gameObject().activeSelf()) return;
    gameObject().setActive(false);
    // Restores what was saved and does not simply set true: the screen may have been held by
    // something else when the panel opened.
    if (below) below->interactable = belowWasInteractable_;
}

void SettingsPanel::lateUpdate() {
    if (app().input().actionUp(InputAction::Pause)) OnClickBack();
}

// Saves the whole of settings_, not just the field that changed.
void SettingsPanel::commit() {
    settings_.save(prefsFor(app()));
    settings_.apply(app());
    refresh();
}

// The sign of `steps` gives the direction, so one handler serves both the less and the more
// button.
void SettingsPanel::OnClickSensitivity(int steps) {
    settings_.stepSensitivity(steps);
    commit();
}
void SettingsPanel::OnClickInvertY() {
    settings_.invertY = !settings_.invertY;
    commit();
}
void SettingsPanel::OnClickEffects(int steps) {
    settings_.stepEffects(steps);
    commit();
}
void SettingsPanel::OnClickMusic(int steps) {
    settings_.stepMusic(steps);
    commit();
}
void SettingsPanel::OnClickFullscreen() {
    settings_.fullscreen = !settings_.fullscreen;
    commit();
}
void SettingsPanel::OnClickFrameRate() {
    settings_.showFrameRate = !settings_.showFrameRate;
    commit();
}

void SettingsPanel::OnClickRenderScale(int steps) {
    // Where the scale is not offered its row says why, and the player's choice stays as it was.
    if (RenderScale::of(app()).whyNotOffered().empty()) {
        // Whole percents, so repeated steps land on 50, 55, ... 100 and never drift.
        const int now = static_cast<int>(std::lround(RenderScale::of(app()).value() * 100.f));
        const int next = GameSettings::stepWithin(now, steps, 5, static_cast<int>(RenderScale::kMin * 100.f),
                                                  static_cast<int>(RenderScale::kMax * 100.f));
        setRenderScale(app(), static_cast<float>(next) / 100.f);
    }
    refresh();
}

void SettingsPanel::OnClickGrassDensity(int steps) {
    // The step and bounds come from ArtSettings, not from the panel.
    settings_.grassDensity = GameSettings::stepWithin(settings_.grassDensity, steps, ArtSettings::kGrassStep,
                                                      ArtSettings::kGrassMin, ArtSettings::kGrassMax);
    commit();
}
void SettingsPanel::OnClickShadows() {
    settings_.shadows = !settings_.shadows;
    commit();
}
void SettingsPanel::OnClickViewDistance(int steps) {
    settings_.viewDistance = GameSettings::stepWithin(settings_.viewDistance, steps, ArtSettings::kViewStep,
                                                      ArtSettings::kViewMin, ArtSettings::kViewMax);
    commit();
}

void SettingsPanel::refresh() {
    setText(sensitivityText, percent(settings_.lookSensitivity));
    setText(invertText, onOff(settings_.invertY));
    setText(effectsText, percent(settings_.effectsVolume));
    setText(musicText, percent(settings_.musicVolume));
    setText(fullscreenText, onOff(settings_.fullscreen));
    setText(frameRateText, onOff(settings_.showFrameRate));
    // Read from RenderScale itself, so the row shows the scale in force: 0.7 gives "70 %". Where
    // it is not offered, the reason takes the number's place.
    const RenderScale& scale = RenderScale::of(app());
    setText(renderScaleText, scale.whyNotOffered().empty()
                                 ? percent(static_cast<int>(std::lround(scale.value() * 100.f)))
                                 : "Off: " + scale.whyNotOffered());
    setText(grassText, percent(settings_.grassDensity));
    setText(shadowsText, onOff(settings_.shadows));
    setText(viewDistanceText, std::to_string(settings_.viewDistance) + " m");
}

}  // namespace fh
