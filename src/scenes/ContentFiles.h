// Content the scene builders share: the number of levels and their pages, and the menu's links.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/LinkSettings.h"

namespace fh {

class App;

// Only the length of the levels file's top-level "levels" array; false (with the error line written)
// when the file cannot be read.
bool countLevels(const App& app, int& count);
// One page of the level grids: a place of the levels file and its levels, by index.
struct LevelPageDef {
    std::string title;
    std::vector<int> levels;
};
// The grids' pages: a page for each place that holds a level, in the file's order of places, its
// levels in index order. A level's button stays where its index puts it in the store: reordering
// pages moves no progress. False (with the error line written) when the file, its places or a
// level's place are faulty.
bool readLevelPages(const App& app, std::vector<LevelPageDef>& pages);
// data/links.json with its warnings written; nothing (with the error line written) when it is faulty.
std::optional<LinkSettings> readLinks(const App& app);

}  // namespace fh
