// Small text helpers for addresses and for outside text that ends up in a log line.
#pragma once

#include <string>
#include <string_view>

namespace fh {

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX, so that a value
// can never add a query key or end the address.
std::string percentEncode(std::string_view value);
// The address's scheme in lower case ("https"), or "" when it has none.
std::string schemeOf(std::string_view url);
// Outside text made safe for one log line: control characters become \n, \r, \t or \xNN, so that a
// remote answer cannot forge lines of its own; longer texts are cut after `maxChars` characters with
// a note of the full length.
std::string printable(std::string_view text, std::size_t maxChars = 2000);

}  // namespace fh
