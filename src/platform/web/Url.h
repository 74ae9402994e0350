// Small text helpers for addresses.
#pragma once

#include <string>
#include <string_view>

namespace fh {

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX, so that a value
// can never add a query key or end the address.
std::string percentEncode(std::string_view value);
// The address's scheme in lower case ("https"), or "" when it has none.
std::string schemeOf(std::string_view url);

}  // namespace fh
