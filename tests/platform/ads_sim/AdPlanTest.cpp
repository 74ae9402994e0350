// Reading ad plans: the fields, and bad files refused with the field that is wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ads_sim/AdPlan.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace fh::ads_sdk {
namespace {

// Feeds ad plans to AdPlan as JSON text and as files, and checks both the values read and the
// exact messages for plans that are refused. AdPlan::parse and AdPlan::load return a plan, or
// nothing with the reason in error. SimulatedAdsSdk::create sits on top: it takes its plan by way
// of the app's config, and when the plan cannot be used it logs one line and carries on with the
// built-in plan. The tests go from parsing alone to the SDK with files on disk, and end with the
// plan in the content folder.
TEST(AdPlan, ReadsEveryField) {
    std::string error;
    auto plan = AdPlan::parse(R"({"initLatency": 6, "latency": 0.5, "default": "nofill",
        "adapters": [{"class": "com.google.android.gms.ads.MobileAds", "state": "ready", "description": "Ready"},
                     {"class": "com.other.Adapter", "state": "notReady", "description": "Timeout"}],
        "units": {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM": ["nofill", "fill"]},
        "showFails": ["ADMOB_REWARDED_AD_ID_Low_ECPM"],
        "paid": {"currency": "EUR", "value": 250}, "reward": {"type": "coins", "amount": 5},
        "rewardCountdown": 3, "faults": {"rewarded:ADMOB_REWARDED_AD_ID_High_ECPM": ["rewardAfterClose", "duplicateClose"]}})",
                              error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->initLatency, 6);
    EXPECT_EQ(plan->latency, 0.5);
    EXPECT_EQ(plan->defaultFill, Fill::NoFill);
    // ASSERT rather than EXPECT, because adapters[1] is read next and must exist.
    ASSERT_EQ(plan->adapters.size(), 2u);
    EXPECT_EQ(plan->adapters[1].className, "com.other.Adapter");
    EXPECT_EQ(plan->adapters[1].state, AdapterState::NotReady);
    EXPECT_EQ(plan->adapters[1].description, "Timeout");
    // The order of the list is kept: this unit is refused first and filled second.
    EXPECT_EQ(plan->units.at("ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM"),
              (std::vector<Fill>{Fill::NoFill, Fill::Fill}));
    EXPECT_EQ(plan->showFails, (std::vector<std::string>{"ADMOB_REWARDED_AD_ID_Low_ECPM"}));
    // The value is a whole number of micros, so 250 with EUR is 0.00025 euro.
    EXPECT_EQ(plan->paidValue.currencyCode, "EUR");
    EXPECT_EQ(plan->paidValue.value, 250);
    EXPECT_EQ(plan->reward.type, "coins");
    EXPECT_EQ(plan->rewardCountdown, 3.0);
    // The key is kept whole, with its "rewarded:" prefix, and one unit may carry several faults,
    // held in the order written.
    EXPECT_EQ(plan->faults.at("rewarded:ADMOB_REWARDED_AD_ID_High_ECPM"),
              (std::vector<ads_sdk::AdFault>{ads_sdk::AdFault::RewardAfterClose,
                                             ads_sdk::AdFault::DuplicateClose}));
}

// Each field is optional: with none given, requests fill and a single ready adapter is listed.
TEST(AdPlan, AnEmptyObjectIsTheBuiltInPlan) {
    std::string error;
    auto plan = AdPlan::parse("{}", error);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->defaultFill, Fill::Fill);
    ASSERT_EQ(plan->adapters.size(), 1u);
    EXPECT_EQ(plan->adapters[0].className, "com.google.android.gms.ads.MobileAds");
    EXPECT_EQ(plan->adapters[0].state, AdapterState::Ready);
    EXPECT_FALSE(plan->rewardCountdown) << "the SDK picks the count-down by where it runs";
    EXPECT_TRUE(plan->faults.empty());
}

TEST(AdPlan, BadPlansNameTheFieldThatIsWrong) {
    struct Case {
        const char* text;
        // Compared whole, so any change to the wording in the parser has to be made here too.
        // Positions in lists count from 0: in ["fill", "nofil"] the wrong entry is units.X[1]. The
        // adapters case with "broken" also shows that state may be left out, since its first entry
        // has none and the error is about the second.
        const char* error;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "the plan is not a JSON object"},
        {R"({"latnecy": 1})", "latnecy: not a field of an ad plan"},
        {R"({"latency": -1})", "latency: -1 is not a number of seconds (0 or more)"},
        {R"({"initLatency": "soon"})", "initLatency: \"soon\" is not a number of seconds (0 or more)"},
        {R"({"default": "maybe"})", "default: \"maybe\" is not \"fill\" or \"nofill\""},
        {R"({"adapters": {}})", "adapters: not a list"},
        {R"({"adapters": [{"state": "ready"}]})", "adapters[0].class: missing or not a text"},
        {R"({"adapters": [{"class": "A"}, {"class": "B", "state": "broken"}]})",
         "adapters[1].state: \"broken\" is not \"ready\" or \"notReady\""},
        {R"({"units": {"X": "fill"}})", "units.X: not a list of \"fill\" and \"nofill\""},
        {R"({"units": {"X": ["fill", "nofil"]}})", "units.X[1]: \"nofil\" is not \"fill\" or \"nofill\""},
        {R"({"showFails": ["A", 3]})", "showFails[1]: 3 is not a unit name"},
        {R"({"rewardCountdown": -5})", "rewardCountdown: -5 is not a number of seconds (0 or more)"},
        {R"({"faults": ["noReward"]})", "faults: not an object"},
        {R"({"faults": {"X": ["noReward", "twice"]}})",
         "faults.X[1]: \"twice\" is not a fault (duplicateReward, rewardAfterClose, noReward, "
         "duplicateClose, "
         "doubleBinding)"},
        {R"({"paid": {"currency": "USD", "value": 1.5}})",
         "paid: not {\"currency\": text, \"value\": whole number of micros}"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by an earlier one cannot make this one
        // pass.
        std::string error;
        EXPECT_FALSE(AdPlan::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// One wrong entry discards the whole plan. The file's "default": "nofill" is valid by itself, yet
// the SDK ends up with Fill::Fill because nothing of the file is kept.
TEST(AdPlan, ABadPlanFileWritesOneErrorLineAndTheSdkFillsEverything) {
    test::TempDir dir;
    auto file = dir.path() / "plan.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the SDK reads it.
    std::ofstream(file) << R"({"default": "nofill", "units": {"X": ["sometimes"]}})";
    AppConfig config;
    config.adPlanFile = file.string();
    App app(config);
    // Created after the App, so that the exact comparison below is about the lines create writes
    // and not those of the app's own start.
    LogCapture log;
    auto sdk = SimulatedAdsSdk::create(app);
    const std::string expected =
        "E: Ad plan " + file.string() +
        ": units.X[0]: \"sometimes\" is not \"fill\" or \"nofill\"; using the built-in "
        "plan (every request fills)";
    // Comparing the full list also proves that no second line was logged.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{expected}));
    EXPECT_EQ(sdk->plan().defaultFill, Fill::Fill);
    // Unit X is the one the bad file named; its request fills like the rest.
    EXPECT_EQ(sdk->nextFill("interstitial", "X"), Fill::Fill);
}

// A path set in adPlanFile is a request for that file, so its absence is reported. With no path
// set, a content folder without a plan is a normal case and logs nothing.
TEST(AdPlan, AMissingPlanFileIsAnErrorWhenGivenAndSilentWhenTheDefaultIsAbsent) {
    test::TempDir dir;
    {
        AppConfig config;
        // The file is never created; only its folder exists.
        config.adPlanFile = (dir.path() / "nope.json").string();
        App app(config);
        LogCapture log;
        SimulatedAdsSdk::create(app);
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"E: Ad plan " + (dir.path() / "nope.json").string() +
                                                         ": cannot be read; using the built-in plan (every "
                                                         "request fills)"}));
    }
    {
        AppConfig config;
        // adPlanFile stays unset, and the new temporary folder holds no default plan.
        config.contentDir = dir.path();
        App app(config);
        LogCapture log;
        SimulatedAdsSdk::create(app);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(AdPlan, TheShippedDefaultPlanReadsAndFillsEverything) {
    std::string error;
    auto plan = AdPlan::load(std::filesystem::path(FH_CONTENT_DIR) / "adplan.json", error);
    // Prints the parser's reason on failure, which names the field to look at in adplan.json.
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->defaultFill, Fill::Fill);
    // With the default at Fill, an entry here or in showFails could still make some unit fail, so
    // both must be empty.
    EXPECT_TRUE(plan->units.empty());
    EXPECT_TRUE(plan->showFails.empty());
}

}  // namespace
}  // namespace fh::ads_sdk
