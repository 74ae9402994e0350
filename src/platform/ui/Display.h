// What the player asked of the screen (full screen, the frame-rate counter) and what the platform
// knows of it (its size, the edges hidden by a notch). The settings write the first, the window the
// second, every frame; a headless run only keeps them.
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
    // The window's drawing size in pixels; zero with no window (headless), where no shape is known.
    glm::vec2 windowSize{0.f};
};

// The app's display state, made on first use.
Display& displayFor(App& app);

}  // namespace fh
