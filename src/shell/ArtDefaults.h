// The scenery art's defaults for a player who has chosen nothing: the "art" object of
// data/settings.json, {"grassDensity": 0 to 1, "shadows": true or false, "viewDistance": metres}, and
// in a browser's page the "pageArt" object's fields over it (the page draws on a slower software path
// than the desktop's). Each field is optional (absent: the built-in default, or in the page the "art"
// one); a bad one in either is refused with one line naming it.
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

// `inPage`: the page's defaults, else the desktop's.
std::optional<ArtDefaults> parseArtDefaults(const std::string& text, const std::string& fileName,
                                            std::string& error, bool inPage = false);
// Reads the file and makes its defaults the app's (ArtSettings::of), the page's in a browser; false
// with `error` set when the file or a field is bad.
bool loadArtDefaults(App& app, const std::filesystem::path& settingsFile, std::string& error);

}  // namespace fh
