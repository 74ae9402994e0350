// The JSON reader: the remote-sheet shape, keys in order, values as text, and failures reported.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/json/JsonReader.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Checks three readers, parseObjectArray, parseJson and readJsonFile, against literal text and
// files written into a folder made for the test. Success is told by the return value, and the
// reason for a failure lands in an error string the caller passes in. The rows that come back are
// then read through keys(), get(), at(), textOf() and number(), which answer with an empty result
// when the value asked has no such thing. The failing inputs also check that the caller's list and
// the place named in the message are right.
TEST(JsonReaderTest, ArrayOfObjectsWithKeysInOrderAndValuesAsText) {
    const char* text = R"([
        {"bundleIdentifier": "com.foresthunt.game", "Version": 1.5, "MoreGamesLink": "https://x/?a=1&b=\"2\"",
         "count": 120, "on": true, "none": null, "list": [1, "a"], "nested": {"k": "v"}, "uni": "caf\u00e9"},
        {"zeta": "1", "alpha": "2"}
    ])";
    std::vector<JsonValue> rows;
    std::string error;
    ASSERT_TRUE(parseObjectArray(text, rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].keys(), (std::vector<std::string>{"bundleIdentifier", "Version", "MoreGamesLink",
                                                        "count", "on", "none", "list", "nested", "uni"}));
    EXPECT_EQ(rows[1].keys(), (std::vector<std::string>{"zeta", "alpha"}));  // document order, not sorted
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{"bundleIdentifier", "com.foresthunt.game"}, Case{"Version", "1.5"},
                          Case{"MoreGamesLink", "https://x/?a=1&b=\"2\""}, Case{"count", "120"},
                          Case{"on", "true"}, Case{"none", ""}, Case{"list", R"([1,"a"])"},
                          Case{"nested", R"({"k":"v"})"}, Case{"uni", "caf\xc3\xa9"}}) {
        SCOPED_TRACE(c.key);
        // A null value still has a text, though an empty one, while a missing key has none. The
        // assert ends the test before the next line would dereference nothing.
        ASSERT_TRUE(rows[0].textOf(c.key));
        EXPECT_EQ(*rows[0].textOf(c.key), c.text);
    }
    EXPECT_FALSE(rows[0].textOf("missing"));
    EXPECT_EQ(rows[0].get("count")->number(), 120.0);
    // true has a text but no number, so a caller can't mistake it for 1.
    EXPECT_FALSE(rows[0].get("on")->number());
}

TEST(JsonReaderTest, FailuresAreReportedNotThrown) {
    struct Case {
        const char* what;
        std::string text;
        const char* errorPart;
    };
    const std::vector<Case> cases = {
        {"empty", "", "parse error"},
        {"truncated", R"([{"a": "b")", "parse error"},
        {"trailing garbage", R"([{"a": 1}] x)", "parse error"},
        {"html error page", "<html>502 Bad Gateway</html>", "line 1, column 1"},
        {"not an array", R"({"a": 1})", "expected an array of objects"},
        {"array of numbers", "[1, 2]", "element 0 is not an object"},
        {"second row a string", R"([{"a": 1}, "b"])", "element 1 is not an object"},
        {"very deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
        {"bad utf-8", "[{\"a\": \"\xff\"}]", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list starts with one value so that all outcomes can be told apart. In the case whose
        // second row is a string, the good first row must not have been added (size 2), nor the
        // list cleared (size 0).
        std::vector<JsonValue> rows{JsonValue()};
        std::string error;
        EXPECT_FALSE(parseObjectArray(c.text, rows, error));
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_EQ(rows.size(), 1u);  // the caller's list is left as it was
    }
}

TEST(JsonReaderTest, NonObjectAccessIsEmptyNotAnError) {
    std::string error;
    auto doc = parseJson(R"({"levels": [{}, {}, {}], "n": 3})", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->get("levels")->size(), 3u);
    // Three elements have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(doc->get("levels")->at(3));
    EXPECT_FALSE(doc->get("n")->get("x"));
    EXPECT_TRUE(doc->get("n")->keys().empty());
    EXPECT_EQ(doc->get("n")->size(), 0u);
    EXPECT_FALSE(doc->at(0));
    // A value outlives the variable that held its document.
    JsonValue kept;
    {
        // d is destroyed at the closing brace, so the value copied out of it must hold on to what
        // it needs by itself.
        auto d = parseJson(R"({"a": {"b": "c"}})", error);
        kept = *d->get("a");
    }
    EXPECT_EQ(kept.textOf("b"), "c");
}

TEST(JsonReaderTest, FileErrorsNameTheFile) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(readJsonFile(dir.path() / "missing.json", error));
    EXPECT_EQ(error, (dir.path() / "missing.json").string() + ": cannot be read");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // file is read. The value is missing on the text's second line, which is the line the message
    // has to name.
    std::ofstream(dir.path() / "bad.json") << "{\n  \"a\": ,\n}";
    EXPECT_FALSE(readJsonFile(dir.path() / "bad.json", error));
    // rfind with position 0 tests for a prefix, so the wording after the line number is left free.
    EXPECT_EQ(error.rfind((dir.path() / "bad.json").string() + ": parse error at line 2", 0), 0u) << error;
}

}  // namespace
}  // namespace fh
