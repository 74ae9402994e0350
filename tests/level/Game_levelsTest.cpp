// The level controller: set-up from the stored level, the two clock chains with their star rules,
// wave advance, the headshot quota, failure by death, and the guards for data the rules do not cover.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/LevelSceneFixture.h"
#include "platform/core/Log.h"

namespace fh {
namespace {

using test::buildLevelScene;
using test::LevelSpec;

// The two flags are static and outlive a scene, so a level left as won or lost would carry over if
// set-up did not clear them. They are set to true here first to prove that it does.
TEST(Game_levels, SetUpTakesTheStoredLevelAndResetsTheFlags) {
    Game_levels::isGameOver = true;
    Game_levels::isLevelComplete = true;
    LevelSpec a, b;
    b.levelsTime = 120;
    b.timeFor3Star = 90;
    b.timeFor2Star = 45;
    b.waves = {{2, 1}, {3, 2}};
    b.cashFor1Star = 40;
    auto s = buildLevelScene({a, b}, 1);
    Game_levels& c = *s.controller;
    EXPECT_EQ(Game_levels::instence, &c);
    EXPECT_FALSE(Game_levels::isGameOver);
    EXPECT_FALSE(Game_levels::isLevelComplete);
    EXPECT_EQ(c.currentLevel, s.definitions[1]);
    EXPECT_FALSE(c.levels[0]->activeSelf());
    EXPECT_TRUE(c.levels[1]->activeInHierarchy());
    EXPECT_TRUE(c.enviroment->activeInHierarchy());
    EXPECT_EQ(c.levelsWave, 0);
    EXPECT_EQ(c.levelsStar, 3);
    // Enemies are counted for the current wave only, here 2 of 2 and 3. Friendlies are summed over
    // both waves, 1 + 2 = 3.
    EXPECT_EQ(c.wavesEnemy, 2);
    EXPECT_EQ(c.levelsFriendly, 3);
    EXPECT_EQ(c.levelsTime, 120);
    EXPECT_EQ(c.levelsMin3StarTime, 90);
    EXPECT_EQ(c.levelsMin2StarTime, 45);
    EXPECT_EQ(c.levelsReward, 40);
    EXPECT_EQ(c.ourPlayer->transform.position(), glm::vec3(3.f, 0.f, 5.f));
    // The angle is compared with a tolerance because it is converted from the stored rotation,
    // while the position above is compared exactly.
    EXPECT_NEAR(c.ourPlayer->transform.eulerAngles().y, 90.f, 1e-3f);
    EXPECT_TRUE(s.current().levelsWave[0].waveParent->activeInHierarchy());
    EXPECT_FALSE(s.current().levelsWave[1].waveParent->activeSelf());
    // The clock waits for the start dialog.
    s.seconds(3);
    EXPECT_TRUE(s.hud->levelsStartDialog->activeSelf());
    // The start dialog shows the stored index as it is, without adding one.
    EXPECT_EQ(s.hud->startLevelText->text, "Level 1");
    EXPECT_EQ(c.levelsTime, 120);
}

TEST(Game_levels, AStoredLevelPastTheLastPlaysTheLastLevelWithAWarning) {
    // The capture has to exist before the scene is built, because the warning is logged during
    // set-up.
    LogCapture log;
    auto s = buildLevelScene({LevelSpec{}, LevelSpec{}, LevelSpec{}}, 7);
    EXPECT_EQ(s.controller->levelIndex, 2);
    EXPECT_EQ(s.controller->currentLevel, s.definitions[2]);
    EXPECT_TRUE(log.contains("W: Stored current level 7 is not a level of this game: playing level 2"));
    // A negative index is brought up to the first level, as 7 is brought down to the last.
    auto fresh = buildLevelScene({LevelSpec{}, LevelSpec{}}, -1);
    EXPECT_EQ(fresh.controller->levelIndex, 0);
}

// The clock and the rating after each tick of a count-down, until the game-over dialog opens.
struct CountDownCase {
    std::string name;
    int levelsTime, timeFor3Star, timeFor2Star;
    // clock and stars run side by side: entry i of both is read at the same moment.
    std::vector<int> clock;  // after each tick, the first at the start press
    std::vector<int> stars;
    std::string message;
};

// Test lists show the case by its name.
void PrintTo(const CountDownCase& c, std::ostream* os) {
    *os << c.name;
}

class CountDown : public testing::TestWithParam<CountDownCase> {};

TEST_P(CountDown, TicksOncePerSecondAndFailsWithTheMessage) {
    const CountDownCase& k = GetParam();
    LevelSpec spec;
    spec.levelsTime = k.levelsTime;
    spec.timeFor3Star = k.timeFor3Star;
    spec.timeFor2Star = k.timeFor2Star;
    auto s = buildLevelScene({spec});
    s.startClock();
    std::vector<int> clock, stars;
    // Reads the state right after the start press and then once a second. The tick that fails the
    // level opens the dialog before the next reading, so it adds no entry. The limit of 20 ends
    // the loop if the dialog never opens.
    for (int i = 0; i < 20 && !s.hud->gameOverDialog->activeSelf(); ++i) {
        clock.push_back(s.controller->levelsTime);
        stars.push_back(s.controller->levelsStar);
        s.seconds(1);
    }
    EXPECT_EQ(clock, k.clock);
    EXPECT_EQ(stars, k.stars);
    EXPECT_EQ(s.hud->gameOverMessage->text, k.message);
    EXPECT_TRUE(Game_levels::isGameOver);
}

// Each tick compares the thresholds with the clock before lowering it. With 3, 2, 1 the tick that
// starts at 2 drops the rating, so it first reads 2 beside a clock of 1. For the same reason a
// threshold equal to the start value acts on the very first tick. A threshold of 4 above a start
// of 3 is never met, and one of 0 has no effect because the tick that finds 0 fails the level
// first.
INSTANTIATE_TEST_SUITE_P(
    Game_levels, CountDown,
    testing::Values(
        CountDownCase{"ThresholdsTwoAndOne", 3, 2, 1, {2, 1, 0}, {3, 2, 1}, "You Need To Be More Fast"},
        CountDownCase{
            "EqualThresholdsOnlyTheThreeStarRule", 3, 2, 2, {2, 1, 0}, {3, 2, 2}, "You Need To Be More Fast"},
        CountDownCase{
            "ThreeStarThresholdAtTheStartValue", 3, 3, 1, {2, 1, 0}, {2, 2, 1}, "You Need To Be More Fast"},
        CountDownCase{
            "ThresholdsTheClockNeverMeets", 3, 4, 0, {2, 1, 0}, {3, 3, 3}, "You Need To Be More Fast"},
        // The two-star rule sets 1, then the three-star rule takes it to 0 and the next tick fails.
        CountDownCase{"TwoStarAboveThreeStar", 4, 2, 3, {3, 2, 1}, {3, 1, 0}, "Try Not To Hit Freindly"}),
    [](const testing::TestParamInfo<CountDownCase>& i) { return i.param.name; });

// The count-up clock is also compared before it moves: the readings are taken at 1 to 6, and the
// rating drops at 3 and at 5, on the ticks that started at 2 and 4.
TEST(Game_levels, CountUpDropsAtBothThresholdsAndNeverEndsTheLevel) {
    LevelSpec spec;
    spec.mode = LevelMode::FreeTime;
    spec.timeFor3Star = 2;
    spec.timeFor2Star = 4;
    auto s = buildLevelScene({spec});
    s.startClock();
    std::vector<int> stars;
    for (int i = 0; i < 6; ++i) {
        stars.push_back(s.controller->levelsStar);
        s.seconds(1);
    }
    EXPECT_EQ(stars, (std::vector<int>{3, 3, 2, 2, 1, 1}));
    // Friendly kills take the rating to 0 and below; a count-up level plays on.
    s.controller->levelsFriendly = 5;
    for (int i = 0; i < 3; ++i)
        s.controller->friendlyKilled();
    // From 1 star, three friendly kills give 1 - 3 = -2, with no lower limit.
    EXPECT_EQ(s.controller->levelsStar, -2);
    s.seconds(30);
    // The clock is 1 at the start press, and 6 + 30 seconds add 36.
    EXPECT_EQ(s.controller->levelsTime, 37);
    EXPECT_FALSE(Game_levels::isGameOver);
    EXPECT_FALSE(s.hud->gameOverDialog->activeSelf());
}

// Winning does not end the rating check of a time trial. The next tick finds 0 stars and opens the
// game-over dialog, so both flags can be true together.
TEST(Game_levels, FriendlyLossesAfterAWinStillFailATimeTrial) {
    LevelSpec spec;
    spec.waves = {{1, 3}};
    auto s = buildLevelScene({spec});
    s.startClock();
    s.controller->hostileKilled();
    EXPECT_TRUE(Game_levels::isLevelComplete);
    // One kill more than the three friendlies in the level. The fourth must change neither the
    // count nor the rating, which both stay at 0.
    for (int i = 0; i < 4; ++i)
        s.controller->friendlyKilled();
    EXPECT_EQ(s.controller->levelsStar, 0);
    EXPECT_EQ(s.controller->levelsFriendly, 0);
    s.seconds(1);
    EXPECT_TRUE(s.hud->gameOverDialog->activeSelf());
    EXPECT_EQ(s.hud->gameOverMessage->text, "Try Not To Hit Freindly");
    EXPECT_TRUE(Game_levels::isGameOver);
}

// Tries one headshot below the quota of 3, exactly the quota, and one above. Only the first must
// lose.
TEST(Game_levels, TheQuotaDecidesAtTheEndOfTheLastWave) {
    for (int headshots : {2, 3, 4}) {
        LevelSpec spec;
        spec.headShotCount = 3;
        spec.waves = {{1, 0}, {2, 0}};
        auto s = buildLevelScene({spec});
        s.startClock();
        for (int i = 0; i < headshots; ++i)
            s.controller->headshotScored();
        s.controller->hostileKilled();
        // The quota is not looked at here. The first wave ends with its single kill, and its
        // parent object stays active beside that of the second wave.
        EXPECT_EQ(s.controller->levelsWave, 1);
        EXPECT_TRUE(s.current().levelsWave[1].waveParent->activeSelf());
        EXPECT_TRUE(s.current().levelsWave[0].waveParent->activeSelf());
        s.controller->hostileKilled();
        s.controller->hostileKilled();
        EXPECT_EQ(Game_levels::isLevelComplete, headshots >= 3) << headshots;
        // Even a missed quota leaves this flag clear at the moment of the last kill.
        EXPECT_FALSE(Game_levels::isGameOver);
        s.seconds(1);
        EXPECT_EQ(s.hud->levelCompleteDialog->activeSelf(), headshots >= 3);
        EXPECT_EQ(s.hud->gameOverDialog->activeSelf(), headshots < 3);
        if (headshots < 3) {
            EXPECT_EQ(s.hud->gameOverMessage->text, "Take 1 Enemy With Headshot");
        }
        // More kills than the waves count change nothing.
        s.controller->hostileKilled();
        EXPECT_EQ(s.controller->levelsWave, 2);
        EXPECT_EQ(s.controller->wavesEnemy, 0);
    }
}

TEST(Game_levels, DeathFailsAtOnceAndOpensTheDialogHalfASecondLater) {
    auto s = buildLevelScene({LevelSpec{}});
    s.startClock();
    s.controller->LevelFaild();
    EXPECT_TRUE(Game_levels::isGameOver);
    // The readings at 0.45 s and 0.55 s lie on either side of the half-second delay.
    s.seconds(0.45);
    EXPECT_FALSE(s.hud->gameOverDialog->activeSelf());
    s.seconds(0.1);
    EXPECT_TRUE(s.hud->gameOverDialog->activeSelf());
    EXPECT_EQ(s.hud->gameOverMessage->text, "Next Time Be Ready");
    // The clock chain has stopped: it found the flag.
    const int clock = s.controller->levelsTime;
    // The next tick would be due 1 s after the start press, and this wait ends at 1.05 s, so a
    // chain still running would have moved the clock.
    s.seconds(0.5);
    EXPECT_EQ(s.controller->levelsTime, clock);
}

TEST(Game_levels, TheInstanceGoesWithItsScene) {
    auto s = buildLevelScene({LevelSpec{}});
    EXPECT_EQ(Game_levels::instence, s.controller);
    EXPECT_EQ(Game_UI_Main::instence, s.hud);
    // Destroys the app with its scene. From here s.controller and s.hud point to destroyed
    // objects, so only the static pointers are read.
    s.app.reset();
    EXPECT_EQ(Game_levels::instence, nullptr);
    EXPECT_EQ(Game_UI_Main::instence, nullptr);
}

}  // namespace
}  // namespace fh
