// The scenery art's defaults in the settings file: each field optional, a bad one refused by name, and
// the shipped file's defaults read.
#include <gtest/gtest.h>

#include "shell/ArtDefaults.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(ArtDefaults, FieldsAreReadOrRefusedByName) {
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
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
        } else {
            ASSERT_TRUE(a) << c.text << ": " << error;
            EXPECT_EQ(a->grassPercent, c.grass) << c.text;
            EXPECT_EQ(a->shadows, c.shadows) << c.text;
            EXPECT_EQ(a->viewDistance, c.view) << c.text;
        }
    }
}

TEST(ArtDefaults, TheShippedFileSetsTheAppsDefaults) {
    auto app = test::makeApp();
    std::string error;
    ASSERT_TRUE(loadArtDefaults(*app, std::filesystem::path(FH_CONTENT_DIR) / "settings.json", error))
        << error;
    const ArtSettings& art = ArtSettings::of(*app);
    EXPECT_EQ(art.defaultGrassPercent, art.grassPercent);
    EXPECT_EQ(art.defaultViewDistance, art.viewDistance);
    EXPECT_GT(art.defaultViewDistance, 0);
    EXPECT_FALSE(loadArtDefaults(*app, "/no/such/settings.json", error));
    EXPECT_NE(error.find("/no/such/settings.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace fh
