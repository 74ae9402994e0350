// The player's settings: what each is, where the preference store keeps it, its range, and how it
// takes effect (the look on the input, the volumes on the sound player, the screen on the display).
// Stored values out of range are clamped and values of the wrong kind reset to the default, with one
// warning line, and the repaired values (only those) are written back so the warning is not repeated.
#pragma once

#include <string>

#include "platform/visual/ArtSettings.h"

namespace fh {

class App;
class PreferenceStore;

struct GameSettings {
    // Keys in the preference store, all integers.
    static constexpr const char* kLookSensitivity = "LookSensitivity";    // percent of the standard turn
    static constexpr const char* kInvertY = "InvertY";                    // 0 or 1
    static constexpr const char* kEffectsVolume = "EffectsVolume";        // percent
    static constexpr const char* kMusicVolume = "MusicVolume";            // percent
    static constexpr const char* kFullscreen = "Fullscreen";              // 0 or 1
    static constexpr const char* kShowFrameRate = "ShowFrameRate";        // 0 or 1
    static constexpr const char* kGrassDensity = ArtSettings::kGrassKey;  // percent of the full cover
    static constexpr const char* kShadows = ArtSettings::kShadowsKey;     // 0 or 1
    static constexpr const char* kViewDistance = ArtSettings::kViewKey;   // metres
    // The effects switch as the weapon shop reads it: "True" while effects are heard, else "False".
    static constexpr const char* kSounds = "Sounds";

    static constexpr int kSensitivityMin = 10, kSensitivityMax = 400, kSensitivityStep = 10;
    static constexpr int kVolumeStep = 10;

    int lookSensitivity = 100;
    bool invertY = false;
    int effectsVolume = 100;
    int musicVolume = 80;
    bool fullscreen = false;
    bool showFrameRate = false;
    // The scenery's art; absent keys read as the defaults the settings file gives (ArtSettings).
    int grassDensity = ArtSettings::kGrassDefault;
    bool shadows = true;
    int viewDistance = ArtSettings::kViewDefault;
    // The render scale joins these once the renderer offers one: a key, a range, a row in the panel.

    // The stored settings; absent keys read as the defaults above.
    static GameSettings load(PreferenceStore& store);
    // The same, with `defaults` for the keys the store lacks.
    static GameSettings load(PreferenceStore& store, const GameSettings& defaults);
    // Writes every setting and the effects switch, and flushes.
    void save(PreferenceStore& store) const;
    // Makes the settings take effect now.
    void apply(App& app) const;
    // Steps a setting by its step, within its range.
    void stepSensitivity(int steps);
    void stepEffects(int steps);
    void stepMusic(int steps);
    // `value` moved by `steps` of `step`, kept within lo..hi whatever the count of steps.
    static int stepWithin(int value, int steps, int step, int lo, int hi);

    bool operator==(const GameSettings&) const = default;
};

// Loads, repairs and applies the stored settings: what a run does once at start.
GameSettings applyStoredSettings(App& app);

}  // namespace fh
