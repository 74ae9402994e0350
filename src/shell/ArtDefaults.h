// The scenery art's defaults for a player who has chosen nothing: the "art" object of
// data/settings.json, {"grassDensity": 0 to 1, "shadows": true or false, "viewDistance": metres}. Each
// field is optional (absent: the built-in default); a bad one is refused with one line naming it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/visual/ArtSettings.h"

namespace fh {

class App;

struct ArtDefaults {
    int grassPercent = ArtSettings::kGrassDefault;
    bool shadows = true;
    int viewDistance = ArtSettings::kViewDefault;
};

std::optional<ArtDefaults> parseArtDefaults(const std::string& text, const std::string& fileName,
                                            std::string& error);
// Reads the file and makes its defaults the app's (ArtSettings::of); false with `error` set when the
// file or a field is bad.
bool loadArtDefaults(App& app, const std::filesystem::path& settingsFile, std::string& error);

}  // namespace fh
