// Reading the scenery art's defaults from the settings file.
#include "shell/ArtDefaults.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"
#include "platform/web/BrowserPage.h"

namespace fh {

namespace {

// One block's fields over `a`; false with `error` naming the block's field when one is bad.
bool readBlock(const nlohmann::json& doc, const char* block, const std::string& file, ArtDefaults& a,
               std::string& error) {
    auto it = doc.find(block);
    // An absent block is no fault: `a` keeps what it came in with.
    if (it == doc.end()) return true;
    auto fail = [&](const std::string& field, const std::string& what) {
        error = "Settings " + file + ": \"" + block + "." + field + "\" " + what;
        return false;
    };
    if (!it->is_object()) {
        error = "Settings " + file + ": \"" + block + "\" must be an object";
        return false;
    }
    // Fields are written into `a` as they are met, so a bad field can leave earlier ones already
    // changed. That does no harm because parseArtDefaults gives up its copy whenever this returns
    // false.
    for (auto f = it->begin(); f != it->end(); ++f) {
        const std::string& key = f.key();
        std::string what;
        if (key == "shadows") {
            if (!f->is_boolean()) return fail(key, "must be true or false, not " + data::echoJson(*f));
            a.shadows = f->get<bool>();
        } else if (key == "grassDensity") {
            double v = 0;
            if (!data::numberIn(*f, 0, 1, v, what)) return fail(key, what);
            // Rounded, not cut: 0.29 * 100 comes to just under 29 in floating point, and a plain
            // cast would store 28.
            a.grassPercent = static_cast<int>(std::lround(v * 100));
        } else if (key == "viewDistance") {
            long long v = 0;
            if (!data::wholeIn(*f, ArtSettings::kViewMin, ArtSettings::kViewMax, v, what))
                return fail(key, what);
            a.viewDistance = static_cast<int>(v);
        } else {
            // An unknown key is refused, so a misspelt field is reported and not silently ignored.
            return fail(quote(key), "is not an art setting (grassDensity, shadows, viewDistance)");
        }
    }
    return true;
}

}  // namespace

std::optional<ArtDefaults> parseArtDefaults(const std::string& text, const std::string& file,
                                            std::string& error, bool inPage) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error line.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "Settings " + file + ": not a JSON object";
        return std::nullopt;
    }
    ArtDefaults a;
    if (!readBlock(doc, "art", file, a, error)) return std::nullopt;
    // The page's block is checked wherever the file is read, so a bad one shows on the desktop too.
    ArtDefaults page = a;
    // `page` starts as a copy of the "art" result, so this block changes only the fields it names.
    // With shadows false in "art" and only grassDensity 0.5 in "pageArt", the page gets shadows
    // false and 50 percent grass.
    if (!readBlock(doc, "pageArt", file, page, error)) return std::nullopt;
    return inPage ? page : a;
}

bool loadArtDefaults(App& app, const std::filesystem::path& settingsFile, std::string& error) {
    auto text = data::readText(settingsFile, error);
    if (!text) {
        error = "Settings " + error;
        return false;
    }
    const auto a = parseArtDefaults(*text, settingsFile.string(), error, inBrowserPage());
    // Leaving here keeps the app's art settings untouched, as nothing is assigned until the whole
    // file has passed.
    if (!a) return false;
    ArtSettings& art = ArtSettings::of(app);
    // Both the value in use and its default are set. applyStoredSettings reads the defaults for
    // keys the player has not stored, so this has to run before it; run afterwards, it would
    // overwrite the player's own choices.
    art.grassPercent = art.defaultGrassPercent = a->grassPercent;
    art.shadows = art.defaultShadows = a->shadows;
    art.viewDistance = art.defaultViewDistance = a->viewDistance;
    return true;
}

}  // namespace fh
