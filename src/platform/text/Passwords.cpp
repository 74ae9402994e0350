// Finding and masking passwords.
#include "platform/text/Passwords.h"

#include <cstddef>
#include <optional>

namespace fh {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The byte spelled at `at` and how many characters spell it: as it is, "%XX", "%25XX" (encoded
// twice), "\u00XX" (JSON), "\/" (JSON) or "+" (a space in a query).
struct Spelled {
    char byte;
    std::size_t length;
};

std::optional<Spelled> spelledAt(std::string_view s, std::size_t at) {
    if (at >= s.size()) return std::nullopt;
    const auto hexPair = [&](std::size_t i) -> int {
        if (i + 1 >= s.size()) return -1;
        const int h = hexValue(s[i]), l = hexValue(s[i + 1]);
        return h < 0 || l < 0 ? -1 : h * 16 + l;
    };
    if (s[at] == '%') {
        if (s.substr(at + 1, 2) == "25" && at + 5 <= s.size()) {
            if (const int v = hexPair(at + 3); v >= 0) return Spelled{static_cast<char>(v), 5};
        }
        if (const int v = hexPair(at + 1); v >= 0) return Spelled{static_cast<char>(v), 3};
    }
    if (s[at] == '\\' && at + 1 < s.size()) {
        if (s[at + 1] == '/') return Spelled{'/', 2};
        if ((s[at + 1] == 'u' || s[at + 1] == 'U') && s.substr(at + 2, 2) == "00") {
            if (const int v = hexPair(at + 4); v >= 0) return Spelled{static_cast<char>(v), 6};
        }
    }
    return Spelled{s[at], 1};
}

// How many characters from `at` spell `word` (0: they do not). `anyCase` folds ASCII letters; a
// space may also be spelled "+".
std::size_t spells(std::string_view s, std::size_t at, std::string_view word, bool anyCase) {
    std::size_t i = at;
    for (char want : word) {
        if (want == ' ' && i < s.size() && s[i] == '+') {
            ++i;
            continue;
        }
        auto got = spelledAt(s, i);
        if (!got) return 0;
        const bool same = anyCase ? lower(got->byte) == lower(want) : got->byte == want;
        if (!same) {
            // "%41" may be a literal "%" followed by "41" in the secret itself.
            if (got->length > 1 && s[i] == want) {
                ++i;
                continue;
            }
            return 0;
        }
        i += got->length;
    }
    return i - at;
}

// A delimiter, spelled plainly or percent-encoded, ending at `at` (exclusive): what may stand before
// a query key.
bool keyStartsAt(std::string_view s, std::size_t at) {
    if (at == 0) return true;
    if (!alnum(s[at - 1]) && s[at - 1] != '_' && s[at - 1] != '-' && s[at - 1] != '.') return true;
    if (at >= 3 && s[at - 3] == '%') {
        const char a = s[at - 2], b = lower(s[at - 1]);
        return (a == '2' && b == '6') || (a == '3' && (b == 'f' || b == 'b'));
    }
    return false;
}

// Whether a password value ends at `at`: "&" or its encoding, or what ends an address in a line.
bool valueEndsAt(std::string_view s, std::size_t at) {
    const char c = s[at];
    if (c == '&' || c == '#' || c == ' ' || c == '"' || c == '\'' || c == '<' || c == '>' ||
        static_cast<unsigned char>(c) < 0x20)
        return true;
    if (c == '\\' && at + 1 < s.size() && (s[at + 1] == 'n' || s[at + 1] == '"' || s[at + 1] == 't'))
        return true;
    // Our own lines follow an address with ": "; a password holding ": " would end at its space anyway.
    if (c == ':' && (at + 1 == s.size() || s[at + 1] == ' ')) return true;
    auto got = spelledAt(s, at);
    return got && got->length > 1 && got->byte == '&';
}

// A password key at `at` (with its "="): the characters it takes, or 0.
std::size_t passwordKeyAt(std::string_view s, std::size_t at) {
    if (!keyStartsAt(s, at)) return 0;
    for (std::string_view key : {std::string_view("password"), std::string_view("pass")}) {
        const std::size_t k = spells(s, at, key, true);
        if (k == 0) continue;
        auto eq = spelledAt(s, at + k);
        if (eq && eq->byte == '=') return k + eq->length;
    }
    return 0;
}

// The user info of an address whose "//" (plain or encoded) ends at `from`: [begin, end) of the text
// before its "@", or nothing.
std::optional<std::pair<std::size_t, std::size_t>> userInfoAfter(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size();) {
        auto got = spelledAt(s, i);
        const char c = got->byte;
        if (got->length == 1 && (c == ' ' || c == '"' || c == '\'' || c == '<' || c == '>' ||
                                 static_cast<unsigned char>(c) < 0x20))
            return std::nullopt;
        if (c == '/' || c == '?' || c == '#' || c == '\\') return std::nullopt;
        if (c == '@') return std::pair{from, i};
        i += got->length;
    }
    return std::nullopt;
}

// Every "//" of an address in the text (plain or encoded): the positions just after it.
std::vector<std::size_t> authorityStarts(std::string_view s) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto colon = spelledAt(s, i);
        if (!colon || colon->byte != ':') continue;
        const std::size_t a = i + colon->length;
        auto s1 = spelledAt(s, a);
        if (!s1 || s1->byte != '/') continue;
        auto s2 = spelledAt(s, a + s1->length);
        if (!s2 || s2->byte != '/') continue;
        out.push_back(a + s1->length + s2->length);
    }
    return out;
}

}  // namespace

std::string passwordInAddress(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t from = scheme + 3;
        const std::size_t end = url.find_first_of("/?#", from);
        const std::string_view authority =
            url.substr(from, end == std::string_view::npos ? url.npos : end - from);
        if (authority.find('@') != std::string_view::npos) return "user info (user:password@)";
    }
    const auto query = url.find('?');
    if (query == std::string_view::npos) return {};
    const auto fragment = url.find('#', query);
    const std::string_view q = url.substr(query + 1, fragment == url.npos ? url.npos : fragment - query - 1);
    for (std::size_t at = 0; at <= q.size();) {
        const auto amp = q.find_first_of("&;", at);
        const std::string_view pair = q.substr(at, amp == q.npos ? q.npos : amp - at);
        const std::string_view key = pair.substr(0, pair.find('='));
        // The key as the service reads it: percent-decoded once, "+" a space.
        std::string decoded;
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (key[i] == '%' && i + 2 < key.size() && hexValue(key[i + 1]) >= 0 &&
                hexValue(key[i + 2]) >= 0) {
                decoded.push_back(static_cast<char>(hexValue(key[i + 1]) * 16 + hexValue(key[i + 2])));
                i += 2;
            } else {
                decoded.push_back(key[i] == '+' ? ' ' : lower(key[i]));
            }
        }
        for (char& c : decoded)
            c = lower(c);
        if (decoded == "pass" || decoded == "password") return "the query key '" + std::string(key) + "'";
        if (amp == q.npos) break;
        at = amp + 1;
    }
    return {};
}

std::string maskPasswords(std::string_view text, const std::vector<std::string>& secrets) {
    // Mark every masked range first, then write the text once.
    std::vector<bool> masked(text.size(), false);
    const auto mark = [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e && i < masked.size(); ++i)
            masked[i] = true;
    };
    for (const std::string& secret : secrets) {
        if (secret.empty()) continue;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (const std::size_t n = spells(text, i, secret, false)) {
                mark(i, i + n);
                i += n - 1;
            }
    }
    for (std::size_t from : authorityStarts(text))
        if (auto info = userInfoAfter(text, from)) mark(info->first, info->second);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (masked[i]) continue;  // inside a secret already masked
        const std::size_t k = passwordKeyAt(text, i);
        if (k == 0) continue;
        std::size_t e = i + k;
        while (e < text.size() && !valueEndsAt(text, e))
            ++e;
        mark(i + k, e);
        i = e > i ? e - 1 : i;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!masked[i]) {
            out.push_back(text[i]);
        } else if (i == 0 || !masked[i - 1]) {
            out += "***";
        }
    }
    return out;
}

}  // namespace fh
