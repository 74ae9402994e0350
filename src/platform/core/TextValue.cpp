// Number and bool text forms shared by the registry and the script runner.
#include "platform/core/TextValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fh {

// Turns numbers, bools and 3-vectors into text and back. Each parser accepts the whole text or
// returns nullopt, and the numeric ones all go through parseNumber, so a vector component obeys
// the same rules as a single number.
std::string formatNumber(double v) {
    // The 1e15 bound keeps the cast well inside long long; 3.0 prints as "3".
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    char buf[32];
    // Seven significant digits hide float noise: 0.1f widened to double still prints as "0.1".
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

std::optional<double> parseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::string str(s);
    char* end = nullptr;
    double d = std::strtod(str.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves end short of the
    // terminator and fails.
    if (end != str.c_str() + str.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<double> parseNumberIn(std::string_view s, double min, double max) {
    auto d = parseNumber(s);
    if (!d || *d < min || *d > max) return std::nullopt;
    return d;
}

std::optional<long long> parseWhole(std::string_view s, long long min, long long max) {
    auto d = parseNumber(s);
    // Must precede the cast, which is undefined for values outside long long.
    if (!d || !fitsIn<long long>(*d)) return std::nullopt;
    const long long n = static_cast<long long>(*d);
    if (n < min || n > max) return std::nullopt;
    return n;
}

std::string formatVector(const glm::vec3& v) {
    return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
}

std::optional<glm::vec3> parseVector(std::string_view s) {
    glm::vec3 v(0.f);
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
        // The last component has no space after it, so npos is cut to the text's length.
        const std::size_t end = std::min(s.find(' ', pos), s.size());
        auto d = parseNumber(s.substr(pos, end - pos));
        if (!d || !fitsIn<float>(*d)) return std::nullopt;
        v[i] = static_cast<float>(*d);
        pos = end;
    }
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    if (pos != s.size()) return std::nullopt;
    return v;
}

std::optional<bool> parseBool(std::string_view s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

}  // namespace fh
