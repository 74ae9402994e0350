// Content files the scene builders share.
#include "scenes/ContentFiles.h"

#include "level/LevelData.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"

namespace fh {

// Reads content files for the scene builders and turns faults into log lines and a failure result,
// so callers need only test the result. countLevels checks the shape of the levels file before
// giving its length and leaves `count` unchanged on failure. readLinks leaves parsing to
// loadLinkSettings and reports what it returns.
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
    // An empty array is valid and gives 0 with true.
    count = static_cast<int>(levels->size());
    return true;
}

std::optional<LinkSettings> readLinks(const App& app) {
    std::vector<std::string> warnings;
    std::string error;
    auto links =
        loadLinkSettings(app.config().contentFile(app.config().linksFile, "links.json"), warnings, error);
    // On failure only the error is logged; warnings collected until then are dropped.
    if (!links) {
        Log::error(error);
        return std::nullopt;
    }
    for (const std::string& w : warnings)
        Log::warning(w);
    return links;
}

}  // namespace fh
