// Reading the scenery art's defaults from the settings file.
#include "shell/ArtDefaults.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh {

std::optional<ArtDefaults> parseArtDefaults(const std::string& text, const std::string& file,
                                            std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "Settings " + file + ": not a JSON object";
        return std::nullopt;
    }
    ArtDefaults a;
    auto it = doc.find("art");
    if (it == doc.end()) return a;
    auto fail = [&](const std::string& field, const std::string& what) {
        error = "Settings " + file + ": \"art." + field + "\" " + what;
        return std::nullopt;
    };
    if (!it->is_object()) {
        error = "Settings " + file + ": \"art\" must be an object";
        return std::nullopt;
    }
    for (auto f = it->begin(); f != it->end(); ++f) {
        const std::string& key = f.key();
        std::string what;
        if (key == "shadows") {
            if (!f->is_boolean()) return fail(key, "must be true or false, not " + data::echoJson(*f));
            a.shadows = f->get<bool>();
        } else if (key == "grassDensity") {
            double v = 0;
            if (!data::numberIn(*f, 0, 1, v, what)) return fail(key, what);
            a.grassPercent = static_cast<int>(std::lround(v * 100));
        } else if (key == "viewDistance") {
            long long v = 0;
            if (!data::wholeIn(*f, ArtSettings::kViewMin, ArtSettings::kViewMax, v, what))
                return fail(key, what);
            a.viewDistance = static_cast<int>(v);
        } else {
            return fail(quote(key), "is not an art setting (grassDensity, shadows, viewDistance)");
        }
    }
    return a;
}

bool loadArtDefaults(App& app, const std::filesystem::path& settingsFile, std::string& error) {
    auto text = data::readText(settingsFile, error);
    if (!text) {
        error = "Settings " + error;
        return false;
    }
    const auto a = parseArtDefaults(*text, settingsFile.string(), error);
    if (!a) return false;
    ArtSettings& art = ArtSettings::of(app);
    art.grassPercent = art.defaultGrassPercent = a->grassPercent;
    art.shadows = art.defaultShadows = a->shadows;
    art.viewDistance = art.defaultViewDistance = a->viewDistance;
    return true;
}

}  // namespace fh
