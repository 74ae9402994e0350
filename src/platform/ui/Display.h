// What the player asked of the screen: full screen and the frame-rate counter. The settings write
// it; the window reads it every frame and follows; a headless run only keeps it.
#pragma once

#include <glm/glm.hpp>

namespace fh {

class App;

struct Display {
    bool fullscreen = false;
    bool showFrameRate = false;   // the player's setting
    bool frameRateAsked = false;  // --show-fps: shown for this run whatever the setting says
    bool frameRateShown() const { return showFrameRate || frameRateAsked; }
    // The window's edges that a notch, rounded corners or a home bar cover, in window pixels (left,
    // top, right, bottom): set by the platform, kept clear by the UI.
    glm::vec4 safeInsets{0.f};
};

// The app's display state, made on first use.
Display& displayFor(App& app);

}  // namespace fh
