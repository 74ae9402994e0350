// The ad pacing settings: what the settings file may say, what it may not, and the backoff's waits.
#include <gtest/gtest.h>

#include "ads/AdPacing.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(AdPacing, TheShippedSettingsAndAFileWithoutPacingLeaveEverythingOff) {
    // There are two ways to say nothing about pacing: no "adPacing" object at all, and an empty
    // one. Both must parse and give zeros.
    for (const std::string& text : {std::string(R"({"applicationIdentifier": "a", "version": "1"})"),
                                    std::string(R"({"adPacing": {}})")}) {
        std::string error;
        auto p = parseAdPacing(text, "settings.json", error);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p->interstitialMinSeconds, 0);
        EXPECT_EQ(p->interstitialsPerLaunch, 0);
        EXPECT_FALSE(p->backoffOn());
        // Even after three failures, a backoff that is off gives a wait of 0.
        EXPECT_EQ(p->backoffAfter(3), 0);
    }
    std::string error;
    // This reads the real settings file, so turning pacing on there makes this test fail.
    auto shipped = loadAdPacing(std::filesystem::path(FH_CONTENT_DIR) / "settings.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->interstitialMinSeconds, 0);
    EXPECT_EQ(shipped->interstitialsPerLaunch, 0);
    EXPECT_FALSE(shipped->backoffOn());
}

TEST(AdPacing, TheBackoffDoublesFromItsFirstWaitUpToItsLongest) {
    std::string error;
    auto p = parseAdPacing(R"({"adPacing": {"interstitialMinSeconds": 30, "interstitialsPerLaunch": 4,
                                            "backoffFirstSeconds": 10, "backoffMaxSeconds": 64}})",
                           "settings.json", error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->interstitialMinSeconds, 30);
    EXPECT_EQ(p->interstitialsPerLaunch, 4);
    std::vector<double> waits;
    for (int n = 1; n <= 6; ++n)
        waits.push_back(p->backoffAfter(n));
    // Failure n waits 10 * 2^(n-1) seconds, cut to 64: the fourth would be 80, so it and the later
    // ones get 64.
    EXPECT_EQ(waits, (std::vector<double>{10, 20, 40, 64, 64, 64}));
    EXPECT_EQ(p->backoffAfter(1000), 64) << "no overflow after a long run of failures";
}

TEST(AdPacing, ABadValueNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        // Null means the text must be refused but the wording of the message is left open, as for
        // 1e400, which is too large for a double.
        const char* error;
    };
    // A misspelt key is refused rather than ignored, so a typo cannot silently leave a limit off.
    // Two values that are each in range are also checked against each other: a first wait of 10
    // with a longest of 5 is refused.
    const Case cases[] = {
        {R"({"adPacing": {"interstitialMinSeconds": -5}})",
         "\"adPacing.interstitialMinSeconds\" must be a number from 0 to 3600, not -5"},
        {R"({"adPacing": {"interstitialMinSeconds": "30"}})",
         "\"adPacing.interstitialMinSeconds\" must be a number from 0 to 3600"},
        {R"({"adPacing": {"interstitialsPerLaunch": 2.5}})",
         "\"adPacing.interstitialsPerLaunch\" must be a whole number from 0 to 1000"},
        {R"({"adPacing": {"interstitialsPerLaunch": -1}})",
         "\"adPacing.interstitialsPerLaunch\" must be at least 0, not -1"},
        {R"({"adPacing": {"backoffFirstSeconds": null}})",
         "\"adPacing.backoffFirstSeconds\" must be a number from 0 to 3600"},
        {R"({"adPacing": {"backoffFirstSeconds": 10, "backoffMaxSeconds": 5}})",
         "\"adPacing.backoffMaxSeconds\" must be at least backoffFirstSeconds when the backoff is on"},
        {R"({"adPacing": {"backoffFirstSeconds": 1e400}})", nullptr},
        {R"({"adPacing": {"interstitalMinSeconds": 30}})",
         "\"adPacing.interstitalMinSeconds\" is not a pacing setting (interstitialMinSeconds, "
         "interstitialsPerLaunch, backoffFirstSeconds, backoffMaxSeconds)"},
        {R"({"adPacing": [30]})", "\"adPacing\" must be an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseAdPacing(c.text, "data/settings.json", error)) << c.text;
        if (c.error) {
            // The message starts with the path exactly as it was passed to parseAdPacing.
            EXPECT_EQ(error, std::string("Settings data/settings.json: ") + c.error) << c.text;
        }
    }
}

}  // namespace
}  // namespace fh
