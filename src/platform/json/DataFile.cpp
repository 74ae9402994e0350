// Opening data files and the checks every reader shares.
#include "platform/json/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fh::data {

std::optional<std::string> readText(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    const std::string name = file.string();
    if (!fs::exists(st)) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    if (fs::is_directory(st)) {
        error = name + ": cannot be read: it is a folder";
        return std::nullopt;
    }
    // A fifo would block the game until something writes to it; a device could be endless.
    if (!fs::is_regular_file(st)) {
        error = name + ": cannot be read: it is not a regular file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    if (!ec && size > kMaxFileBytes) {
        error = name + ": cannot be read: larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error =
            name + ": cannot be read" + (errno ? ": " + std::string(std::strerror(errno)) : std::string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = name + ": cannot be read: a read failed";
        return std::nullopt;
    }
    std::string out = std::move(text).str();
    if (nestedDeeperThan(out, kMaxDepth)) {
        error = name + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    return out;
}

bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace fh::data
