// The one way a designer's data file is read: the path must be a regular file of sane size, the
// text must not nest deeper than the reader may walk, and every value taken from it is checked for
// its field's range before it is converted (finite numbers, whole numbers in range, bounded counts and
// texts). Each reader builds its error line from these checks: file, entry, field and what is wrong,
// with echoed values cut short.
#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/text/OutsideText.h"

namespace fh::data {

constexpr std::size_t kMaxFileBytes = 8u << 20;
constexpr int kMaxDepth = 256;
constexpr std::size_t kMaxText = 1000;  // characters of any text field

// The file's text, or nullopt with `error` = "<file>: <why>": missing ("cannot be read"), a folder, a
// fifo or device, unreadable, too large, or nested deeper than kMaxDepth.
std::optional<std::string> readText(const std::filesystem::path& file, std::string& error);
// Whether arrays and objects in the text nest deeper than `limit`.
bool nestedDeeperThan(std::string_view text, int limit);
// Whether the text holds more than `limit` values (elements and members), counted before parsing:
// what a parsed document costs grows with its values, many times their bytes.
bool moreValuesThan(std::string_view text, std::size_t limit);
// A JSON value's compact text for an error line, quoted like every outside text (never a deep
// recursive dump: the value is at most kMaxDepth deep).
template <class Json>
std::string echoJson(const Json& v) {
    return quote(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Checked conversions of one JSON value. On a fault they return false and set `what` to the end of
// the error line ("must be a whole number from 0 to 10").
template <class Json>
bool wholeIn(const Json& v, long long min, long long max, long long& out, std::string& what) {
    const std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
    if (!v.is_number_integer()) {
        what = "must be a whole number " + range;
        return false;
    }
    // Unsigned values beyond a long long are compared as they are, never converted first.
    const bool inRange = v.is_number_unsigned()
                             ? v.template get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
                                   static_cast<long long>(v.template get<unsigned long long>()) >= min
                             : v.template get<long long>() >= min && v.template get<long long>() <= max;
    if (!inRange) {
        const bool below = v.is_number_unsigned() ? min > 0 && v.template get<unsigned long long>() <
                                                                   static_cast<unsigned long long>(min)
                                                  : v.template get<long long>() < min;
        what =
            (below ? "must be at least " + std::to_string(min) : "must be at most " + std::to_string(max)) +
            ", not " + echoJson(v);
        return false;
    }
    out = v.template get<long long>();
    return true;
}

template <class Json>
bool numberIn(const Json& v, double min, double max, double& out, std::string& what) {
    auto text = [](double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    const std::string range = "from " + text(min) + " to " + text(max);
    if (!v.is_number()) {
        what = "must be a number " + range;
        return false;
    }
    const double d = v.template get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        what = "must be a number " + range + ", not " + echoJson(v);
        return false;
    }
    out = d;
    return true;
}

}  // namespace fh::data
