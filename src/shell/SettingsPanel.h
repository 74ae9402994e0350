// The settings panel, opened from the main menu and from the pause panel: look sensitivity, invert
// look, effects and music volume, full screen, the frame-rate counter, the render scale, and the
// scenery's grass, shadows and view distance. Each change is
// stored and takes effect at once; Back (the key or the button) closes it, back to the screen it was opened
// over, whose buttons it holds still meanwhile.
#pragma once

#include "platform/core/Component.h"
#include "shell/GameSettings.h"

namespace fh {

class CanvasGroup;
class Text;

class SettingsPanel : public Component {
public:
    // The screen the panel opens over: not interactive while the panel shows.
    CanvasGroup* below = nullptr;
    Text* sensitivityText = nullptr;
    Text* invertText = nullptr;
    Text* effectsText = nullptr;
    Text* musicText = nullptr;
    Text* fullscreenText = nullptr;
    Text* frameRateText = nullptr;
    Text* renderScaleText = nullptr;
    Text* grassText = nullptr;
    Text* shadowsText = nullptr;
    Text* viewDistanceText = nullptr;

    // The panel's object is the panel: these open and close it.
    void OnClickSettings();
    void OnClickBack();

    void OnClickSensitivity(int steps);
    void OnClickInvertY();
    void OnClickEffects(int steps);
    void OnClickMusic(int steps);
    void OnClickFullscreen();
    void OnClickFrameRate();
    // In 5 % steps between the render scale's bounds; kept in the store under its own key.
    void OnClickRenderScale(int steps);
    // The scenery's art, for slower devices: they change the picture only.
    void OnClickGrassDensity(int steps);
    void OnClickShadows();
    void OnClickViewDistance(int steps);

    const GameSettings& settings() const { return settings_; }
    // Back closes the panel after every component's update has run, so a screen below that also
    // answers Back finds its buttons still held and does nothing.
    void lateUpdate() override;

private:
    void commit();  // stores the settings and makes them take effect
    void refresh();
    GameSettings settings_;
    bool belowWasInteractable_ = true;
};

}  // namespace fh
