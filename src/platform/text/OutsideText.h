// The one way outside text (a data file's value, a stored value, a remote answer, an argument) is
// repeated in a line: cut after a few dozen characters, every control character escaped, so that no
// value can start a line of its own (a newline forging "E: ...") or make a line of megabytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fh {

constexpr std::size_t kQuotedChars = 80;  // characters of outside text repeated in one line
// An address is quoted longer, so that two addresses of one service still tell apart.
constexpr std::size_t kQuotedAddressChars = 200;

// `text` for a line: newline, carriage return and tab as \n, \r, \t; other control characters (C0,
// DEL, C1, the Unicode line and paragraph separators and the direction overrides) as \xNN or \uNNNN;
// bytes that are not UTF-8 as \xNN; after `maxChars` characters the rest is cut and "..." follows.
std::string quote(std::string_view text, std::size_t maxChars = kQuotedChars);

// Characters (UTF-8 code points) in `text`: what a limit stated in characters counts. A stray byte
// that is no part of a character counts as one.
std::size_t characterCount(std::string_view text);

}  // namespace fh
