// The level's result record and the card shown from it: why each star went, the tally handed over
// once, and a card whose cash lines add up to what the store was paid.
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "LevelSceneFixture.h"
#include "level/ResultCard.h"

namespace fh {
namespace {

using test::buildLevelScene;
using test::LevelSpec;

// Free time (which a rating of 0 does not end), three stars for 20 s, two for 40.
struct StarCase {
    const char* what;
    int friendliesInLevel;
    int friendliesKilled;
    double seconds;
    int stars;
    std::vector<StarLoss> lost;
};

class StarReasons : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarReasons, EachStarShortOfThreeHasTheCauseThatTookIt) {
    const StarCase& c = GetParam();
    LevelSpec spec;
    spec.mode = LevelMode::FreeTime;
    spec.timeFor3Star = 20;
    spec.timeFor2Star = 40;
    spec.waves = {{1, c.friendliesInLevel}};
    auto s = buildLevelScene({spec});
    s.player->invulnerable = true;
    s.startClock();
    for (int i = 0; i < c.friendliesKilled; ++i)
        s.controller->friendlyKilled();
    s.seconds(c.seconds);
    const LevelResult r = s.controller->result(LevelEnd::Other);
    EXPECT_EQ(r.stars, c.stars);
    EXPECT_EQ(r.starsLost, c.lost);
    EXPECT_EQ(r.within3Star, 20);
    EXPECT_EQ(r.within2Star, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Level, StarReasons,
    ::testing::Values(
        StarCase{"in time", 0, 0, 19.5, 3, {}},
        StarCase{"past the three-star time", 0, 0, 25.5, 2, {StarLoss::SlowerThan3Star}},
        StarCase{"past both", 0, 0, 45.5, 1, {StarLoss::SlowerThan3Star, StarLoss::SlowerThan2Star}},
        StarCase{"a friendly, then the clock",
                 1,
                 1,
                 25.5,
                 1,
                 {StarLoss::FriendlyKilled, StarLoss::SlowerThan3Star}},
        // The two-star rule sets one star: with one already, nothing more is lost.
        StarCase{
            "a friendly, then both", 1, 1, 45.5, 1, {StarLoss::FriendlyKilled, StarLoss::SlowerThan3Star}},
        // ... and with none it gives one back: the star last lost comes back.
        StarCase{"two friendlies, then both",
                 2,
                 2,
                 45.5,
                 1,
                 {StarLoss::FriendlyKilled, StarLoss::FriendlyKilled}}),
    [](const auto& param) {
        std::string n = param.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(LevelResult, ThePlaysTallyIsHandedOverOnce) {
    auto s = buildLevelScene({LevelSpec{}});
    s.startClock();
    s.controller->creatureKilled("wolf");
    s.controller->creatureKilled("wolf");
    s.controller->headshotScored();
    LevelResult first = s.controller->result(LevelEnd::Killed);
    EXPECT_EQ(first.tally.kills, (std::map<std::string, int>{{"wolf", 2}}));
    EXPECT_EQ(first.tally.headshots, 1);
    s.controller->creatureKilled("deer");
    LevelResult second = s.controller->result(LevelEnd::Won);
    EXPECT_EQ(second.tally.kills, (std::map<std::string, int>{{"deer", 1}}));
    EXPECT_EQ(second.tally.headshots, 0);
    EXPECT_EQ(second.headshots, 1);  // the level's own count is the whole play's
}

// The card's cash lines, for each mix of the level's rates: a rate of 0 shows no line, and the lines
// add up to the total shown, which is what the store's cash grew by.
TEST(LevelResult, TheCardsCashLinesAddUpToWhatWasPaid) {
    struct Case {
        int perStar, perHeadshot, perFriendly;
        std::size_t lines;
    };
    for (const Case& c : {Case{200, 100, 50, 3}, Case{0, 100, 50, 2}, Case{200, 0, 0, 1}, Case{0, 0, 0, 0}}) {
        LevelSpec spec;
        spec.waves = {{1, 2}};
        spec.cashFor1Star = c.perStar;
        auto s = buildLevelScene({spec});
        s.current().rewardFor1HeadShot = c.perHeadshot;
        s.current().rewardFor1SavedFriendly = c.perFriendly;
        PreferenceStore& store = prefsFor(*s.app);
        store.setInt("PlayerTotalCash", 500);
        s.startClock();
        s.seconds(2.5);
        s.controller->friendlyKilled();
        s.controller->headshotScored();
        s.controller->headshotScored();
        s.controller->hostileKilled();
        s.seconds(1);
        ASSERT_TRUE(s.hud->levelCompleteDialog->activeSelf());
        ResultCard& card = *s.hud->resultCard;
        long long sum = 0;
        std::size_t shown = 0;
        for (Text* amount : card.cashAmounts)
            if (amount->gameObject().activeSelf()) {
                sum += std::stoll(amount->text);
                ++shown;
            }
        EXPECT_EQ(shown, c.lines);
        const long long paid = 2LL * c.perStar + 2LL * c.perHeadshot + 1LL * c.perFriendly;
        EXPECT_EQ(sum, paid);
        EXPECT_EQ(card.paid->text, std::to_string(paid));
        EXPECT_EQ(store.getInt("PlayerTotalCash"), 500 + paid);
        EXPECT_EQ(card.won.bestTime->text, std::to_string(store.getInt("Level0BestTime")));
        EXPECT_TRUE(card.newRecord->activeSelf());
    }
}

TEST(LevelResult, AGameOverSaysWhatEndedItWithAHint) {
    struct Case {
        LevelEnd end;
        const char* cause;
        const char* hintHas;
    };
    for (const Case& c :
         {Case{LevelEnd::TimeOut, "Time ran out", "clock"},
          Case{LevelEnd::Killed, "You were killed", "cover"},
          Case{LevelEnd::FriendliesKilled, "Too many friendlies killed", "sights"},
          Case{LevelEnd::QuotaMissed, "Headshot quota missed", "2 more headshots were needed"}}) {
        LevelResult r;
        r.end = c.end;
        r.headshotQuota = 3;
        r.headshots = 1;
        EXPECT_EQ(ResultCard::causeOf(c.end), c.cause);
        EXPECT_NE(ResultCard::hintFor(r).find(c.hintHas), std::string::npos) << ResultCard::hintFor(r);
    }
}

// Free time has no limit; its thresholds are elapsed seconds.
TEST(LevelResult, AFreeTimeLevelsLimitsAreItsThresholds) {
    LevelSpec spec;
    spec.mode = LevelMode::FreeTime;
    spec.timeFor3Star = 60;
    spec.timeFor2Star = 120;
    auto s = buildLevelScene({spec});
    s.startClock();
    s.seconds(7.5);
    const LevelResult r = s.controller->result(LevelEnd::Won);
    EXPECT_EQ(r.timeUsed, s.controller->levelsTime);
    EXPECT_EQ(ResultCard::timeLimits(r), "3 stars in 60 s, 2 in 120 s");
}

}  // namespace
}  // namespace fh
