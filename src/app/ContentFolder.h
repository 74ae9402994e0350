// Where the designer's content is found at run time, so that a moved build or an installed tree
// runs from anywhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fh {

// `given` (--content) when there is one; else the "data" folder beside the program (a build tree);
// else the installed share folder (<prefix>/share/foresthunt beside <prefix>/bin). A folder counts
// when it holds a levels file. Nullopt with `error` listing where it looked.
std::optional<std::filesystem::path> findContentFolder(const std::filesystem::path& given,
                                                       const std::filesystem::path& program,
                                                       std::string& error);
// The running program's own file: /proc/self/exe, else `argv0` as given.
std::filesystem::path programFile(const char* argv0);

}  // namespace fh
