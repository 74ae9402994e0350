// Content the scene builders share: the number of levels, and the menu's links.
#pragma once

#include <filesystem>
#include <optional>

#include "shell/LinkSettings.h"

namespace fh {

class App;

// Only the length of the levels file's top-level "levels" array; false (with the error line written)
// when the file cannot be read.
bool countLevels(const App& app, int& count);
// data/links.json with its warnings written; nothing (with the error line written) when it is faulty.
std::optional<LinkSettings> readLinks(const App& app);

}  // namespace fh
