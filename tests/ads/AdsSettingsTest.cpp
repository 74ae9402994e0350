// Reading data/ads.json: the shipped file is complete, and a bad file is refused with one error naming
// the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/AdsSettings.h"

namespace fh {
namespace {

// If the file can't be opened, this returns an empty string instead of failing here; the parse in
// the calling test then reports it.
std::string shippedText() {
    std::ifstream in(std::filesystem::path(FH_CONTENT_DIR) / "ads.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AdsSettings, ShippedFileHasThreeCompleteSetsAndTestAdsOn) {
    std::string error;
    auto s = parseAdsSettings(shippedText(), "data/ads.json", error);
    // ASSERT, not EXPECT, because the lines below dereference s; on failure the test stops here
    // and prints the parser's message.
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->enableTestAds);
    EXPECT_TRUE(AdmobId::isUnitId(s->AD_UNIT_ID));
    // Ad plans name units by field: the selected set's units must be told apart.
    std::set<std::string> ids;
    // Each entry carries a pointer to member, applied to the test set to read that field. The set
    // drops duplicates, so two fields sharing one id leave it one short of the field count.
    for (const auto& [name, member, tier] : AdmobId::fields())
        ids.insert(s->TestAdmob_ID.*member);
    EXPECT_EQ(ids.size(), AdmobId::fields().size());
    EXPECT_NE(s->TestAdmob_ID.ADMOB_APP_ID, s->AndroidAdmob_ID.ADMOB_APP_ID);
}

TEST(AdsSettings, BadFilesNameTheField) {
    struct Case {
        const char* what;
        // Edits a valid document in place, breaking one thing so that the expected message can
        // have only that cause.
        std::function<void(nlohmann::json&)> spoil;
        std::string error;  // expected message, after "ads.json: "
    };
    const std::vector<Case> cases{
        {"missing switch", [](nlohmann::json& j) { j.erase("enableTestAds"); },
         "enableTestAds: missing or not true/false"},
        {"switch as text", [](nlohmann::json& j) { j["enableTestAds"] = "yes"; },
         "enableTestAds: missing or not true/false"},
        {"missing set", [](nlohmann::json& j) { j.erase("IosAndroid_ID"); },
         "IosAndroid_ID: missing or not an object"},
        {"missing field", [](nlohmann::json& j) { j["TestAdmob_ID"].erase("ADMOB_VIDEO_AD_ID_LOW_ECPM"); },
         "TestAdmob_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM: missing or not a string"},
        {"bad unit id",
         [](nlohmann::json& j) {
             // The key must match the field name exactly, double underscore included: operator[]
             // would add a misspelled key and leave the real field valid.
             j["AndroidAdmob_ID"]["ADMOB_BANNER_AD_ID_LOW__ECPM"] = "ca-app-pub-123/456";
         },
         "AndroidAdmob_ID.ADMOB_BANNER_AD_ID_LOW__ECPM: 'ca-app-pub-123/456' is not an AdMob ad-unit id"},
        {"app id in unit form",
         [](nlohmann::json& j) {
             j["TestAdmob_ID"]["ADMOB_APP_ID"] = "ca-app-pub-3141592653589793/1000000000";
         },
         "TestAdmob_ID.ADMOB_APP_ID: 'ca-app-pub-3141592653589793/1000000000' is not an AdMob application "
         "id"},
        {"missing app-open unit", [](nlohmann::json& j) { j.erase("AD_UNIT_ID"); },
         "AD_UNIT_ID: missing or not an AdMob ad-unit id"},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so an earlier case's damage can't carry over into this one.
        nlohmann::json j = nlohmann::json::parse(shippedText());
        c.spoil(j);
        std::string error;
        EXPECT_FALSE(parseAdsSettings(j.dump(), "ads.json", error)) << c.what;
        // Compares the whole message, so rewording an error in the parser means updating the
        // table. The prefix is the name passed as second argument.
        EXPECT_EQ(error, "ads.json: " + c.error) << c.what;
    }
    std::string error;
    EXPECT_FALSE(parseAdsSettings("{ not json", "ads.json", error));
    EXPECT_EQ(error, "ads.json: not a JSON object");
    // error still holds the previous message here, so the loader has to replace it, not append to
    // it.
    EXPECT_FALSE(loadAdsSettings("/nonexistent/ads.json", error));
    EXPECT_EQ(error, "/nonexistent/ads.json: cannot be read");
}

}  // namespace
}  // namespace fh
