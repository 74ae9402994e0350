// Content files the scene builders share.
#include "scenes/ContentFiles.h"

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"

namespace fh {

std::filesystem::path contentFile(const App& app, const char* option, const char* fileName) {
    auto it = app.config().options.find(option);
    if (it != app.config().options.end()) return it->second;
    return app.config().contentDir / fileName;
}

bool countLevels(const App& app, int& count) {
    const std::filesystem::path file = contentFile(app, "levels", "levels.json");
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
    count = static_cast<int>(levels->size());
    return true;
}

std::optional<LinkSettings> readLinks(const App& app) {
    std::vector<std::string> warnings;
    std::string error;
    auto links = loadLinkSettings(contentFile(app, "links", "links.json"), warnings, error);
    if (!links) {
        Log::error(error);
        return std::nullopt;
    }
    for (const std::string& w : warnings)
        Log::warning(w);
    return links;
}

}  // namespace fh
