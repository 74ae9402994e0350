// How much of the scenery's art the renderer draws, for slow devices: the grass density, the blob
// shadows on or off, and the view distance. A service of the app the renderer reads every frame, so
// a change shows in the next frame. The picture only: the simulation never reads it, and a script
// plays the same whatever it holds.
#pragma once

namespace fh {

class App;

class ArtSettings {
public:
    static constexpr int kGrassMin = 0, kGrassMax = 100, kGrassStep = 25;  // percent
    static constexpr int kViewMin = 40, kViewMax = 120, kViewStep = 10;    // metres
    static constexpr int kGrassDefault = 100, kViewDefault = 110;          // before the file says
    static constexpr const char* kGrassKey = "GrassDensity";
    static constexpr const char* kShadowsKey = "Shadows";
    static constexpr const char* kViewKey = "ViewDistance";

    // The app's art settings, made (at the defaults) on first use.
    static ArtSettings& of(App& app);
    static const ArtSettings* find(const App& app);

    int grassPercent = kGrassDefault;
    bool shadows = true;
    int viewDistance = kViewDefault;
    // What a player who has chosen nothing gets: the settings file's "art" defaults.
    int defaultGrassPercent = kGrassDefault;
    bool defaultShadows = true;
    int defaultViewDistance = kViewDefault;
};

}  // namespace fh
