// Where the designer's content is found at run time.
#include "app/ContentFolder.h"

#include <system_error>

namespace fh {

// Picks the content folder from the given path or two places worked out from the program's own
// path. A given folder is returned without looking for a levels file in it. For
// /opt/fh/bin/foresthunt the places are /opt/fh/bin/data, then /opt/fh/share/foresthunt.
std::optional<std::filesystem::path> findContentFolder(const std::filesystem::path& given,
                                                       const std::filesystem::path& program,
                                                       std::string& error) {
    if (!given.empty()) return given;
    const std::filesystem::path dir = program.parent_path();
    const std::filesystem::path places[] = {dir / "data", dir.parent_path() / "share" / "foresthunt"};
    std::error_code ec;
    // The error code overload makes an unreadable place count as a miss instead of throwing.
    for (const auto& p : places)
        if (std::filesystem::is_regular_file(p / "levels.json", ec)) return p;
    error = "No content folder: none beside the program (" + places[0].string() + ") nor installed (" +
            places[1].string() + "); give one with --content DIR";
    return std::nullopt;
}

std::filesystem::path programFile(const char* argv0) {
    std::error_code ec;
    // Following the link gives the real path even when argv0 is a bare name found through PATH.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    return std::filesystem::absolute(argv0, ec);
}

}  // namespace fh
