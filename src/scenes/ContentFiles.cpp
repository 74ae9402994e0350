// Content files the scene builders share.
#include "scenes/ContentFiles.h"

#include "level/DataFields.h"
#include "level/LevelData.h"
#include "level/PlaceData.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"

namespace fh {

// Counts the levels without reading any level's contents. The count is written only on success, so
// a caller's value survives a failed read, and an empty array is a valid count of 0.
bool countLevels(const App& app, int& count) {
    const std::filesystem::path file = app.config().contentFile(app.config().levelsFile, "levels.json");
    std::string error;
    auto doc = readJsonFile(file, error);
    if (!doc) {
        Log::error("Levels file " + error);
        return false;
    }
    auto levels = doc->get("levels");
    if (!levels || !levels->isArray()) {
        Log::error("Levels file " + file.string() + ": \"levels\" must be an array");
        return false;
    }
    // The level loader refuses more too; a button per level past that would only fill memory.
    if (levels->size() > kMaxLevels) {
        Log::error("Levels file " + file.string() + ": \"levels\" must hold at most " +
                   std::to_string(kMaxLevels) + " entries");
        return false;
    }
    // The size has passed the limit above before it is narrowed to int.
    count = static_cast<int>(levels->size());
    return true;
}

// Fills a local list and hands it to the caller only at the end, so a fault in any level leaves
// pages as it was.
bool readLevelPages(const App& app, std::vector<LevelPageDef>& pages) {
    int count = 0;
    // Checked first because the loop below indexes "levels" up to this count; a failure here has
    // already written its error line.
    if (!countLevels(app, count)) return false;
    const std::filesystem::path file = app.config().contentFile(app.config().levelsFile, "levels.json");
    std::string error;
    // The field readers report through this pointer to error, which is why error is what stops the
    // loop and decides the result.
    const fields::Where top{&error, file.string(), ""};
    std::vector<PlaceDef> places;
    auto root = fields::readJson(file, top);
    std::vector<LevelPageDef> out;
    if (root && readPlaces(*root, top, places)) {
        // One entry per place in the same order, so the place index found for a level also picks
        // its page.
        for (const PlaceDef& p : places)
            out.push_back({p.title, {}});
        const auto& levels = (*root)["levels"];
        for (int i = 0; i < count && error.empty(); ++i) {
            std::size_t place = 0;
            LightDef light;
            if (readLevelPlace(levels[static_cast<std::size_t>(i)], top.in("level " + std::to_string(i)),
                               places, place, light))
                out[place].levels.push_back(i);
        }
    }
    if (!error.empty()) {
        Log::error(error);
        return false;
    }
    // Empty places can go only now, as removing one earlier would shift the indices used above.
    // With three places, level 1 in the first and levels 0 and 2 in the second, the pages are {1}
    // and {0, 2}, and the third is dropped.
    std::erase_if(out, [](const LevelPageDef& p) { return p.levels.empty(); });
    pages = std::move(out);
    return true;
}

std::optional<LinkSettings> readLinks(const App& app) {
    std::vector<std::string> warnings;
    std::string error;
    auto links =
        loadLinkSettings(app.config().contentFile(app.config().linksFile, "links.json"), warnings, error);
    // On failure only the error line is written; warnings gathered before it are not.
    if (!links) {
        Log::error(error);
        return std::nullopt;
    }
    for (const std::string& w : warnings)
        Log::warning(w);
    return links;
}

}  // namespace fh
