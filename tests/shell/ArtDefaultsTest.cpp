// The scenery art's defaults in the settings file: each field optional, a bad one refused by name, and
// the shipped file's defaults read.
#include <gtest/gtest.h>

#include "shell/ArtDefaults.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Each row pairs a whole settings text with either the three values expected from it or the error
// expected. Where an error is given, the row's grass, view and shadows values are not compared.
TEST(ArtDefaults, FieldsAreReadOrRefusedByName) {
    // Density is a fraction in the file but a percentage once read, so 0.5 is expected as 50,
    // while a view distance of 60 stays 60.
    struct Case {
        const char* text;
        int grass, view;
        bool shadows;
        const char* error;  // nullptr: read
    } cases[] = {
        {R"({"version": "1"})", ArtSettings::kGrassDefault, ArtSettings::kViewDefault, true, nullptr},
        {R"({"art": {}})", ArtSettings::kGrassDefault, ArtSettings::kViewDefault, true, nullptr},
        {R"({"art": {"grassDensity": 0.5, "shadows": false, "viewDistance": 60}})", 50, 60, false, nullptr},
        {R"({"art": {"grassDensity": 0}})", 0, ArtSettings::kViewDefault, true, nullptr},
        {R"({"art": {"grassDensity": 1.5}})", 0, 0, true,
         "Settings s.json: \"art.grassDensity\" must be a number from 0 to 1, not 1.5"},
        {R"({"art": {"shadows": "yes"}})", 0, 0, true,
         "Settings s.json: \"art.shadows\" must be true or false, not \"yes\""},
        {R"({"art": {"viewDistance": 500}})", 0, 0, true,
         "Settings s.json: \"art.viewDistance\" must be at most 120, not 500"},
        {R"({"art": {"viewDistance": 60.5}})", 0, 0, true,
         "Settings s.json: \"art.viewDistance\" must be a whole"},
        {R"({"art": {"fog": 1}})", 0, 0, true,
         "Settings s.json: \"art.fog\" is not an art setting (grassDensity, shadows, viewDistance)"},
        {R"({"art": [1]})", 0, 0, true, "Settings s.json: \"art\" must be an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto a = parseArtDefaults(c.text, "s.json", error);
        if (c.error) {
            EXPECT_FALSE(a) << c.text;
            // Searching backwards from position 0 can match only at the very start, so 0 means the
            // message begins with the row's text. A row may therefore give just the opening words,
            // as the 60.5 one does.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
        } else {
            // The result is dereferenced below, so a failed read must end the test here.
            ASSERT_TRUE(a) << c.text << ": " << error;
            EXPECT_EQ(a->grassPercent, c.grass) << c.text;
            EXPECT_EQ(a->shadows, c.shadows) << c.text;
            EXPECT_EQ(a->viewDistance, c.view) << c.text;
        }
    }
}

// The page's block lays its fields over the desktop's in the page only, and a bad one is refused by
// its own name wherever the file is read.
TEST(ArtDefaults, ThePagesBlockOverridesInThePageOnly) {
    const char* both = R"({"art": {"grassDensity": 1, "viewDistance": 110},
                           "pageArt": {"grassDensity": 0.25, "shadows": false}})";
    std::string error;
    const auto desktop = parseArtDefaults(both, "s.json", error, false);
    const auto page = parseArtDefaults(both, "s.json", error, true);
    ASSERT_TRUE(desktop && page) << error;
    EXPECT_EQ(desktop->grassPercent, 100);
    // The desktop block leaves shadows out, so this would turn false if the page's block leaked
    // into the desktop read.
    EXPECT_TRUE(desktop->shadows);
    EXPECT_EQ(page->grassPercent, 25);
    EXPECT_FALSE(page->shadows);
    EXPECT_EQ(page->viewDistance, 110);  // the desktop's where the page says nothing

    // With no desktop block at all, the page's fields lie over the built-in defaults.
    const auto onlyPage = parseArtDefaults(R"({"pageArt": {"viewDistance": 70}})", "s.json", error, true);
    ASSERT_TRUE(onlyPage) << error;
    EXPECT_EQ(onlyPage->viewDistance, 70);
    EXPECT_EQ(onlyPage->grassPercent, ArtSettings::kGrassDefault);

    // The page's block is checked even when it is not applied, so a desktop read also refuses a
    // distance of 10, below the minimum of 40.
    for (bool inPage : {false, true}) {
        EXPECT_FALSE(parseArtDefaults(R"({"pageArt": {"viewDistance": 10}})", "s.json", error, inPage));
        EXPECT_EQ(error.rfind("Settings s.json: \"pageArt.viewDistance\" must be at least 40", 0), 0u)
            << error;
        EXPECT_FALSE(parseArtDefaults(R"({"pageArt": true})", "s.json", error, inPage));
        // The string still held the previous refusal, so the exact match also shows that a new
        // message replaces the old one.
        EXPECT_EQ(error, "Settings s.json: \"pageArt\" must be an object");
    }
}

TEST(ArtDefaults, TheShippedFileSetsTheAppsDefaults) {
    auto app = test::makeApp();
    std::string error;
    ASSERT_TRUE(loadArtDefaults(*app, std::filesystem::path(FH_CONTENT_DIR) / "settings.json", error))
        << error;
    const ArtSettings& art = ArtSettings::of(*app);
    // Comparing current values with defaults, not with fixed numbers, lets the shipped file be
    // retuned without touching this test.
    EXPECT_EQ(art.defaultGrassPercent, art.grassPercent);
    EXPECT_EQ(art.defaultViewDistance, art.viewDistance);
    // The equalities above would also hold if both sides were zero.
    EXPECT_GT(art.defaultViewDistance, 0);
    EXPECT_FALSE(loadArtDefaults(*app, "/no/such/settings.json", error));
    EXPECT_NE(error.find("/no/such/settings.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace fh
