// Quoting outside text for a line: cut by characters, every control character escaped.
#include <gtest/gtest.h>

#include "platform/text/OutsideText.h"

namespace fh {
namespace {

TEST(OutsideText, ControlCharactersAreEscapedAndLongTextsCut) {
    struct Case {
        const char* what;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"plain", "Hunting Rifle", "Hunting Rifle"},
        {"a newline cannot start a line", "5\nE: forged", "5\\nE: forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"C0 and DEL", std::string("a\0b\x1b[2J\x7f", 8), "a\\x00b\\x1b[2J\\x7f"},
        {"C1, the line separator and a direction override",
         "a\xc2\x85"
         "b\xe2\x80\xa8"
         "c\xe2\x80\xae"
         "d",
         "a\\u0085b\\u2028c\\u202ed"},
        {"bytes that are not UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
        {"accented letters stay and count once", std::string(80, 'x') + "\xc3\xa9",
         std::string(80, 'x') + "..."},
        {"80 characters are whole", std::string(80, 'y'), std::string(80, 'y')},
        {"81 are cut", std::string(81, 'y'), std::string(80, 'y') + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quote(c.text), c.quoted) << c.what;
    EXPECT_EQ(quote("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
    // Five megabytes make a short line.
    EXPECT_LE(quote(std::string(5 << 20, 'z')).size(), 83u);
}

TEST(OutsideText, CharactersAreCountedNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("Fusil de chasse"), 15u);
    EXPECT_EQ(characterCount("\xc3\xa9t\xc3\xa9"), 3u);         // été
    EXPECT_EQ(characterCount("\xe7\x8c\x8e\xe9\x8e\x97"), 2u);  // two CJK characters
    EXPECT_EQ(characterCount("\xf0\x9f\xa6\x8c"), 1u);          // a deer, four bytes
    EXPECT_EQ(characterCount("a\xff"
                             "b"),
              3u);  // a stray byte counts as one
}

}  // namespace
}  // namespace fh
