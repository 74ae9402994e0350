// The shell's components driven directly: the loading counter's text, the privacy gate's stored flag,
// and the links file's checks.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/LinkSettings.h"
#include "shell/Loading.h"
#include "shell/load_ppp.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Drives the loading counter, the privacy gate and the links file reader without the full game.
// The gate runs in a small app with a preference file in a temporary directory, which is opened a
// second time to see what reached the disk. The links tests take the shipped file, swap one
// field's value as raw text, write the result to a temporary file and load it. A fault of shape
// must refuse the file, while a link that cannot be opened costs only that link and one warning.
TEST(LoadingCounter, IsThePercentageCutToFourCharactersThenAPercentSign) {
    // The point counts as one of the four characters, so the decimals depend on the size of the
    // number: 0.12345 is 12.345 percent and gives 12.3, while 0.0123 gives 1.23.
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.f, "0 %"},        {0.5f, "50 %"},      {0.12345f, "12.3 %"}, {1.f, "100 %"},
                 {0.3f, "30 %"},      {0.9f, "90 %"},      {0.999f, "99.9 %"},   {0.05f, "5 %"},
                 {0.0123f, "1.23 %"}, {0.33333f, "33.3 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(Loading::counterText(c.progress), c.text) << c.progress;
}

TEST(PrivacyGate, StoresFirstTimeOnDiskWhenThePanelShowsAndLoadsNothingUntilAccepted) {
    test::TempDir dir;
    auto app = test::makeApp();
    setPrefs(*app, std::make_unique<PreferenceStore>(dir.path() / "prefs.sqlite"));
    app->registerScene("Startup", [](App&) { return true; });
    app->registerScene("Main", [](App&) { return true; });
    ASSERT_TRUE(app->loadSceneNow("Startup"));
    GameObject& panel = app->createObject("PrivacyPanel");
    // Starts hidden, so that finding it active after one frame shows the gate turned it on.
    panel.setActive(false);
    app->createObject("Gate").addComponent<load_ppp>().PrivacyPanel = &panel;
    app->frame();
    EXPECT_TRUE(panel.activeSelf());
    // A player who closes the app now (no flush at quit) must not see the notice again.
    PreferenceStore reopened(dir.path() / "prefs.sqlite");
    // The app and its own store are still open here, so a 1 must already be in the file; the
    // default of 0 would show that nothing was written.
    EXPECT_EQ(reopened.getInt("firsttime", 0), 1);
    test::runSeconds(*app, 5);
    EXPECT_EQ(app->sceneName(), "Startup");
}

// The shipped file with one field replaced.
std::string linksWith(const std::string& field, const std::string& json) {
    std::ifstream in(std::string(FH_CONTENT_DIR) + "/links.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\"" + field + "\":";
    // Finds the first place where the quoted name is followed directly by a colon, at whatever
    // depth.
    auto at = text.find(key);
    // The unchanged shipped text loads without fault, so a misspelt field name makes the calling
    // case fail instead of passing unnoticed.
    if (at == std::string::npos) return text;
    // The value runs to the next top-level key or the closing brace.
    std::size_t end = at + key.size();
    // Counts open brackets so that commas inside a nested value are passed over. In [{"a": 1, "b":
    // 2}], the inner comma is met at depth 2, and the one after the closing bracket, back at depth
    // 0, ends the value.
    int depth = 0;
    for (; end < text.size(); ++end) {
        char c = text[end];
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            // A closing brace at depth 0 belongs to the outer object, so the field was the last
            // one.
            if (depth == 0) break;
            --depth;
        }
        if (c == ',' && depth == 0) break;
    }
    // The comma or brace at end is kept, and json goes in unchecked, so a case can insert a value
    // of the wrong kind.
    return text.substr(0, at + key.size()) + " " + json + text.substr(end);
}

struct LinksRead {
    std::optional<LinkSettings> links;
    std::vector<std::string> warnings;
    std::string error;
};

LinksRead readText(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before it is loaded.
    std::ofstream(file) << text;
    LinksRead r;
    r.links = loadLinkSettings(file, r.warnings, r.error);
    return r;
}

TEST(LinkSettingsFile, TheShippedFileReadsWithoutWarnings) {
    std::vector<std::string> warnings;
    std::string error;
    auto links = loadLinkSettings(std::string(FH_CONTENT_DIR) + "/links.json", warnings, error);
    ASSERT_TRUE(links) << error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(links->storeLinkBase, "https://play.google.com/store/apps/details?id=");
    // These counts follow the shipped file, so adding or removing a tile or description there
    // means changing them here.
    EXPECT_EQ(links->tiles.size(), 3u);
    EXPECT_EQ(links->descriptions.size(), 4u);
}

TEST(LinkSettingsFile, AFaultOfShapeIsOneErrorNamingTheFileAndTheField) {
    const struct {
        const char* field;
        std::string json;
        const char* mention;
    } cases[] = {
        {"developerPage", "42", "developerPage must be a text"},
        {"tiles", "{}", "tiles must be an array"},
        {"tiles", "[\"https://example.com\"]", "tiles[0] must be an object"},
        {"tiles", "[{\"link\": \"https://example.com\"}]", "tiles[0].title is missing"},
        {"descriptions", "{\"popupExit\": [], \"PrivacyPolicy\": [], \"facebook\": [7], \"_MoreGames\": []}",
         "descriptions.facebook[0] must be a text"},
        {"descriptions", "{\"popupExit\": [], \"PrivacyPolicy\": [], \"facebook\": []}",
         "descriptions._MoreGames is missing"},
        {"introLink", "\"https://example.com/" + std::string(600, 'a') + "\"",
         "introLink is longer than 500"},
        {"tiles",
         "[" +
             [] {
                 std::string s;
                 // Makes 33 entries, one over the limit of 32, each with a title and a link so
                 // that only the count is at fault.
                 for (int i = 0; i < 33; ++i)
                     s += std::string(i ? "," : "") + R"({"title": "t", "link": "https://example.com"})";
                 return s;
             }() +
             "]",
         "tiles has more than 32 entries"},
    };
    test::TempDir dir;
    const auto file = dir.path() / "links.json";
    for (const auto& c : cases) {
        LinksRead r = readText(file, linksWith(c.field, c.json));
        EXPECT_FALSE(r.links) << c.mention;
        EXPECT_EQ(r.error.rfind("Links file " + file.string() + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
    }
    // The text stops after a colon and is not valid JSON, so there is no field to name and only
    // the file's name is asked for.
    LinksRead cut = readText(file, "{\"storeLinkBase\": ");
    EXPECT_FALSE(cut.links);
    EXPECT_NE(cut.error.find("links.json"), std::string::npos) << cut.error;
}

TEST(LinkSettingsFile, ALinkThatWouldNotOpenIsSwitchedOffWithAWarning) {
    const struct {
        const char* field;
        const char* json;
        // A pointer to the member lets one loop check whichever link the row spoils.
        std::string LinkSettings::*member;
    } cases[] = {{"privacyPolicyPage", "\"www.example.com/privacy\"", &LinkSettings::privacyPolicyPage},
                 {"developerPage", "\"https://example.com/dev\\nid\"", &LinkSettings::developerPage},
                 {"socialPageWeb", "\"-https://facebook.com/x\"", &LinkSettings::socialPageWeb},
                 {"socialPageId", "\"1234\\u0007\"", &LinkSettings::socialPageId},
                 {"storeLinkBase", "\"\"", &LinkSettings::storeLinkBase}};
    test::TempDir dir;
    for (const auto& c : cases) {
        LinksRead r = readText(dir.path() / "links.json", linksWith(c.field, c.json));
        const auto& links = r.links;
        const auto& warnings = r.warnings;
        ASSERT_TRUE(links) << r.error;
        // Stops the test here when the count differs, because the lines below read warnings[0].
        ASSERT_EQ(warnings.size(), 1u) << c.field;
        EXPECT_NE(warnings[0].find(std::string(c.field) + ": '"), std::string::npos) << warnings[0];
        // The JSON escapes in developerPage and socialPageId become a real line break and a real
        // bell character once parsed. The warning quotes the value, so neither may reach it raw.
        EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << "the warning stays on one line";
        EXPECT_EQ(warnings[0].find('\a'), std::string::npos);
        EXPECT_TRUE(((*links).*c.member).empty()) << c.field;
        EXPECT_FALSE(links->introLink.empty()) << "the other links stay";
    }
}

}  // namespace
}  // namespace fh
