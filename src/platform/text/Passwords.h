// Where a password can hide in an address, and masking passwords out of a line in any spelling. One
// rule for every address that reaches the web layer from outside (a settings file, the command line,
// a redirect, a sheet's picture list) and for every line printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fh {

// What password `url` carries, for an error line ("user info (user:password@)", "the query key
// 'PaSS'"), or "" when it carries none. User info is any text before an "@" in the address's
// authority; a password key is a query key that reads "pass" or "password" once percent-decoded, in
// any case.
std::string passwordInAddress(std::string_view url);

// `text` with every password in it replaced by "***": each of `secrets` (empty ones skipped) in any
// spelling (each byte as it is, percent-encoded in either case, encoded twice, JSON-escaped, a space
// as "+"), the user info of any address in the text, and the value of any password key (spelled as
// passwordInAddress reads it, its "=" and "&" percent-encoded or not).
std::string maskPasswords(std::string_view text, const std::vector<std::string>& secrets = {});

}  // namespace fh
