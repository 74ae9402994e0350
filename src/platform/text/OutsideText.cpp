// Quoting outside text for a line.
#include "platform/text/OutsideText.h"

#include <cstdint>
#include <cstdio>

namespace fh {

namespace {

// The length of the well-formed UTF-8 character at `at` and its code point; 0 when the bytes there
// are not one (a stray continuation byte, a cut or overlong sequence, a surrogate).
std::size_t utf8At(std::string_view s, std::size_t at, std::uint32_t& cp) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[at + i]); };
    const std::uint8_t c = b(0);
    std::size_t n = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3f);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

// Characters that change how a line reads without being seen: C1 controls, the line and paragraph
// separators, the bidirectional embeddings, overrides and isolates.
bool invisibleControl(std::uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202a && cp <= 0x202e) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string quote(std::string_view text, std::size_t maxChars) {
    std::string out;
    out.reserve(text.size() < maxChars ? text.size() : maxChars);
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (shown == maxChars) {
            out += "...";
            break;
        }
        std::uint32_t cp = 0;
        const std::size_t n = utf8At(text, at, cp);
        char buf[12];
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02x",
                          static_cast<unsigned>(static_cast<std::uint8_t>(text[at])));
            out += buf;
            at += 1;
        } else if (cp == '\n') {
            out += "\\n";
            at += 1;
        } else if (cp == '\r') {
            out += "\\r";
            at += 1;
        } else if (cp == '\t') {
            out += "\\t";
            at += 1;
        } else if (cp < 0x20 || cp == 0x7f) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(cp));
            out += buf;
            at += 1;
        } else if (invisibleControl(cp)) {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
            out += buf;
            at += n;
        } else {
            out.append(text.substr(at, n));
            at += n;
        }
        ++shown;
    }
    return out;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        std::uint32_t cp = 0;
        const std::size_t n = utf8At(text, at, cp);
        at += n ? n : 1;
    }
    return count;
}

}  // namespace fh
