// How finely the 3D view is drawn, for slow devices: a fraction of the screen's resolution from 0.5
// to 1 (1, the full resolution, by default), the picture scaled up to fill the screen while the HUD
// is always drawn at full size. A service of the app: the window reads it every frame it draws, so a
// change shows in the next frame. Kept in the preference store under "RenderScale".
#pragma once

#include <optional>
#include <string>

namespace fh {

class App;

class RenderScale {
public:
    static constexpr float kMin = 0.5f, kMax = 1.f, kDefault = 1.f;
    static constexpr const char* kKey = "RenderScale";

    // The app's render scale, made (at the default) on first use.
    static RenderScale& of(App& app);

    float value() const { return value_; }
    // The scale the world is drawn at: value(), or 1 where a lower scale is not offered.
    float drawn() const { return whyNotOffered_.empty() ? value_ : 1.f; }
    // Where a lower scale costs more than it saves (a software renderer: the scale-up and the second
    // flush it needs cost more than the pixels it spares), the window turns the setting off with the
    // reason, which the settings panel shows. The chosen value is kept for a device that offers it.
    void notOffered(std::string why) { whyNotOffered_ = std::move(why); }
    // For the pictures and benchmarks that look at the scaled drawing itself on such a renderer.
    void offerAnyway() { whyNotOffered_.clear(); }
    const std::string& whyNotOffered() const { return whyNotOffered_; }
    // Sets the scale for this run only, clamped into kMin..kMax; a value outside (or not a number)
    // writes one warning line naming `source` and what is used instead.
    void apply(float scale, const std::string& source);

private:
    float value_ = kDefault;
    std::string whyNotOffered_;
};

// The settings panel's call: sets the render scale at once (clamped, with one warning line when out
// of range) and stores it, so later runs start with it.
void setRenderScale(App& app, float scale);

// At start: the command line's value when given (for this run, not stored), else the stored one,
// else the default.
void loadRenderScale(App& app, std::optional<float> commandLine);

}  // namespace fh
