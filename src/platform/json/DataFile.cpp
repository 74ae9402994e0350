// Opening data files and the checks every reader shares.
#include "platform/json/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fh::data {

// Reads a whole data file into memory after ruling out paths and sizes that could hang or flood
// the game, and gives its readers helpers for judging nesting and quoting bad values. The checks
// in readText run from cheap to costly: file status, size, the read itself, then nestedDeeperThan
// on the raw text before a parser sees it. Each failure fills `error` with the file's name and
// returns nullopt.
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
    // A file of exactly 8388608 bytes still passes. If the size cannot be had, the read goes ahead
    // and reports its own failure.
    if (!ec && size > kMaxFileBytes) {
        error = name + ": cannot be read: larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    // Cleared so that a failed open does not report the reason of some earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error =
            name + ": cannot be read" + (errno ? ": " + std::string(std::strerror(errno)) : std::string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file does not set this bit and comes back as an empty text.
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

namespace {

// Walks the structure of a JSON text outside its strings: `onChar` gets each structural character
// and says whether to stop.
template <class F>
bool scanStructure(std::string_view text, F onChar) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (onChar(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    return scanStructure(text, [&](char c) {
        if (c == '[' || c == '{') return ++depth > limit;
        if (c == ']' || c == '}') --depth;
        return false;
    });
}

bool moreValuesThan(std::string_view text, std::size_t limit) {
    // One more value than separators in each non-empty array or object: counting the separators and
    // the openings bounds them from above.
    std::size_t values = 0;
    return scanStructure(text, [&](char c) {
        if (c == ',' || c == '[' || c == '{') return ++values > limit;
        return false;
    });
}

}  // namespace fh::data
