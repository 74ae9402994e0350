// The in-level HUD: what the per-frame refresh shows, the ad calls at each moment and their order,
// the next-level counters, and the continue through a rewarded video.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/LevelSceneFixture.h"

namespace fh {
namespace {

using test::buildLevelScene;
using test::LevelSpec;

// Gives one character per icon in list order, '*' for active and '.' for inactive, so "**." means
// the first two of three are lit. It reads the icon's own flag, so a hidden parent panel does not
// change the result, and an empty list gives an empty string.
std::string shown(const std::vector<GameObject*>& icons) {
    std::string out;
    for (GameObject* o : icons)
        out += o->activeSelf() ? '*' : '.';
    return out;
}

// One row of the HudRefresh table. arrange changes the running level between two frames and check
// reads the HUD after the second, so a row passes only if the per-frame refresh carried the change
// to the screen.
struct RefreshCase {
    std::string name;
    std::function<void(test::LevelScene&)> arrange;
    std::function<void(test::LevelScene&)> check;
};

// Test lists show the case by its name.
void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

class HudRefresh : public testing::TestWithParam<RefreshCase> {};

// The shared scene needs a quota of 5 headshots and has waves of two and one hostiles, and the
// numbers in the rows follow from these. The first frame runs before arrange, so the arranged
// values are changes to a level that is already going, not part of its set-up.
TEST_P(HudRefresh, ShowsTheLevelStateAfterAFrame) {
    LevelSpec spec;
    spec.headShotCount = 5;
    spec.waves = {{2, 0}, {1, 0}};
    auto s = buildLevelScene({spec});
    s.app->frame();
    GetParam().arrange(s);
    s.app->frame();
    GetParam().check(s);
}

// Health is shown as hit points over 100 and stops at a full bar: 55 gives 0.55, while 150 gives 1
// and not 1.5. The headshot count and the stars likewise stop at zero when the controller's value
// passes below what the HUD can show.
INSTANTIATE_TEST_SUITE_P(
    Game_UI_Main, HudRefresh,
    testing::Values(RefreshCase{"HealthBelowFull", [](auto& s) { s.player->hitPoints = 55; },
                                [](auto& s) { EXPECT_FLOAT_EQ(s.hud->playerHealth->fillAmount(), 0.55f); }},
                    RefreshCase{"HealthAboveAHundredShowsFull", [](auto& s) { s.player->hitPoints = 150; },
                                [](auto& s) { EXPECT_FLOAT_EQ(s.hud->playerHealth->fillAmount(), 1.f); }},
                    RefreshCase{"HeadshotsStillNeeded",
                                [](auto& s) {
                                    // Two headshots against the quota of 5 leave 3 to show.
                                    s.controller->headshotScored();
                                    s.controller->headshotScored();
                                },
                                [](auto& s) { EXPECT_EQ(s.hud->hudHeadshotText->text, "3"); }},
                    RefreshCase{"QuotaExceededShowsZero", [](auto& s) { s.controller->levelsHeadshot = 6; },
                                [](auto& s) { EXPECT_EQ(s.hud->hudHeadshotText->text, "0"); }},
                    RefreshCase{"TwoStars", [](auto& s) { s.controller->levelsStar = 2; },
                                [](auto& s) { EXPECT_EQ(shown(s.hud->hudLevelStar), "**."); }},
                    RefreshCase{"ZeroStars", [](auto& s) { s.controller->levelsStar = 0; },
                                [](auto& s) { EXPECT_EQ(shown(s.hud->hudLevelStar), "..."); }},
                    RefreshCase{"NegativeStars", [](auto& s) { s.controller->levelsStar = -1; },
                                [](auto& s) { EXPECT_EQ(shown(s.hud->hudLevelStar), "..."); }},
                    RefreshCase{"WaveAndEnemiesDuringTheFirstWave",
                                [](auto& s) { s.controller->hostileKilled(); },
                                [](auto& s) {
                                    // The controller counts waves from 0 and the HUD from 1, so
                                    // the first wave reads "1". One of its two hostiles is dead,
                                    // which leaves one enemy.
                                    EXPECT_EQ(s.hud->hudWaveText->text, "1");
                                    EXPECT_EQ(s.hud->hudEnemyText->text, "1");
                                }},
                    RefreshCase{"WaveAfterTheLastWaveIsTheCountPlusOne",
                                [](auto& s) {
                                    // Three kills use up the waves of two and one. The
                                    // controller's wave index then stands at 2, one past the last
                                    // wave, and the HUD still adds one to it.
                                    for (int i = 0; i < 3; ++i)
                                        s.controller->hostileKilled();
                                },
                                [](auto& s) { EXPECT_EQ(s.hud->hudWaveText->text, "3"); }},
                    RefreshCase{"AmmoIsMagazineSlashCarried",
                                [](auto& s) {
                                    s.weapons->current()->bulletsLeft = 5;
                                    s.weapons->current()->ammo = 32;
                                },
                                [](auto& s) { EXPECT_EQ(s.hud->ammoText->text, "5/32"); }},
                    RefreshCase{"ClockInWholeSeconds", [](auto& s) { s.controller->levelsTime = 42; },
                                [](auto& s) { EXPECT_EQ(s.hud->hudTimeText->text, "42"); }}),
    [](const testing::TestParamInfo<RefreshCase>& i) { return i.param.name; });

// What a star icon carries (a motion that starts each time it is shown, say) sees it shown once,
// not hidden and shown again by every frame's refresh.
struct ShowCount : Component {
    // The star is already active when this component is added, and that accounts for the single
    // show the test expects.
    int shown = 0, hidden = 0;
    void onEnable() override { ++shown; }
    void onDisable() override { ++hidden; }
};

TEST(Game_UI_Main, AShownStarStaysShownFromFrameToFrame) {
    LevelSpec spec;
    spec.waves = {{2, 0}};
    auto s = buildLevelScene({spec});
    s.app->frame();
    // Stops the test here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(s.hud->hudLevelStar.empty());
    GameObject* star = s.hud->hudLevelStar.front();
    ASSERT_TRUE(star->activeSelf());
    auto& count = star->addComponent<ShowCount>();
    // A refresh that hid the star and showed it again would leave it active at the end of each
    // frame. Only the two counters can tell that apart from a star left alone.
    for (int i = 0; i < 10; ++i)
        s.app->frame();
    EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(count.shown, 1);
    EXPECT_EQ(count.hidden, 0);
}

// The recorded calls are cleared before each step, so each expectation covers one action alone.
// Comparing whole vectors checks the order and also that nothing extra was called. The third
// argument of buildLevelScene is true in the tests that read s.ads.
TEST(Game_UI_Main, AdCallsAtEachMomentInOrder) {
    auto s = buildLevelScene({LevelSpec{}, LevelSpec{}}, 0, true);
    auto& calls = s.ads->calls;
    s.app->frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"HideMediumBannerEvent"}));
    calls.clear();
    s.hud->OnCLickLevelStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadRewardedVideo"}));
    calls.clear();
    s.hud->OnCLickPause();
    // Opening a panel asks for the banner before the interstitial. Going home, at the end of this
    // test, does it the other way round: the interstitial first, then the banner is hidden.
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowMediumBanner BottomRight", "ShowInterstitial"}));
    calls.clear();
    s.hud->OnCLickUnPause();
    EXPECT_EQ(calls, (std::vector<std::string>{"HideMediumBannerEvent"}));
    calls.clear();
    s.hud->GameOver("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowMediumBanner BottomRight", "ShowInterstitial"}));
    calls.clear();
    s.hud->LevelComplete();
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowMediumBanner BottomRight", "ShowInterstitial"}));
    calls.clear();
    s.hud->OnCLickHome();
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowInterstitial", "HideMediumBannerEvent"}));
}

TEST(Game_UI_Main, PanelsStopGameTimeASecondLaterAndClosingCancelsTheStop) {
    auto s = buildLevelScene({LevelSpec{}});
    s.startClock();
    s.hud->OnCLickPause();
    EXPECT_TRUE(s.hud->pauseDialog->activeSelf());
    // Half a second is short of the one-second delay, so game time still runs and the stop is
    // pending when the panel closes.
    s.seconds(0.5);
    EXPECT_EQ(s.app->time().timeScale(), 1);
    s.hud->OnCLickUnPause();
    // The stop would have been due half a second into this wait. Time still running after two
    // seconds shows that closing the panel cancelled it rather than only setting the scale back.
    s.seconds(2);
    EXPECT_EQ(s.app->time().timeScale(), 1);
    s.hud->OnCLickPause();
    // The extra 0.05 s takes the wait just past the one-second delay.
    s.seconds(1.05);
    EXPECT_EQ(s.app->time().timeScale(), 0);
    // Buttons work at time scale 0.
    s.hud->OnCLickUnPause();
    // Resuming has to set the scale at once, since nothing that waits on scaled game time could
    // come due while the scale is 0.
    EXPECT_EQ(s.app->time().timeScale(), 1);
    EXPECT_FALSE(s.hud->pauseDialog->activeSelf());
}

// A result dialog that opens behind the pause panel still stops game time a second later, though the
// panel is closed before that.
TEST(Game_UI_Main, ResumeCancelsOnlyThePausesOwnStop) {
    auto s = buildLevelScene({LevelSpec{}});
    s.startClock();
    // Counting from this press, the pause's stop is due at 1.0 s. The dialog opens at 0.3 s, so
    // its own stop is due at 1.3 s, and the resume comes at 0.5 s.
    s.hud->OnCLickPause();
    s.seconds(0.3);
    s.hud->GameOver("Next Time Be Ready");
    s.seconds(0.2);
    s.hud->OnCLickUnPause();
    // Now at 1.2 s: past the pause's cancelled stop and before the dialog's, so time must still
    // run. The next wait ends at 1.4 s, past the dialog's stop.
    s.seconds(0.7);
    EXPECT_EQ(s.app->time().timeScale(), 1);
    s.seconds(0.2);  // a second after the dialog opened
    EXPECT_EQ(s.app->time().timeScale(), 0);
}

TEST(Game_UI_Main, ContinueAfterDeathRestoresHealthARatingAndGameTimeAfterTheCount) {
    LevelSpec spec;
    spec.levelsTime = 90;
    auto s = buildLevelScene({spec});
    s.startClock();
    s.seconds(10.5);
    s.player->ApplyDamage(500);
    s.controller->LevelFaild();
    s.controller->levelsStar = -1;
    s.seconds(2);
    ASSERT_TRUE(s.hud->gameOverDialog->activeSelf());
    ASSERT_EQ(s.app->time().timeScale(), 0);
    s.hud->OnVideoComplete();
    EXPECT_FALSE(s.hud->gameOverDialog->activeSelf());
    EXPECT_FALSE(Game_levels::isGameOver);
    EXPECT_EQ(s.player->hitPoints, s.player->maximumHitPoints);
    EXPECT_FALSE(s.player->dead);
    EXPECT_EQ(s.controller->levelsStar, 1);
    EXPECT_EQ(s.hud->timeUsedBeforeVideo, 11);
    EXPECT_EQ(s.controller->levelsTime, 89);  // back to 90, and the new chain's first tick
    // Control comes back after the count of three, game time stopped until then.
    EXPECT_TRUE(s.hud->handingBack());
    EXPECT_EQ(s.app->time().timeScale(), 0);
    EXPECT_FALSE(s.player->enabled());
    s.seconds(2.9);
    EXPECT_EQ(s.app->time().timeScale(), 0);
    EXPECT_EQ(s.controller->levelsTime, 89);
    s.seconds(0.2);
    EXPECT_FALSE(s.hud->handingBack());
    EXPECT_EQ(s.app->time().timeScale(), 1);
    EXPECT_TRUE(s.player->enabled());
}

// The count holds while the pause panel is open, and resuming returns to it, game time still held.
TEST(Game_UI_Main, ThePausePanelHoldsTheCountAfterAContinue) {
    auto s = buildLevelScene({LevelSpec{}});
    s.startClock();
    s.controller->LevelFaild();
    s.seconds(1.5);
    s.hud->OnVideoComplete();
    s.seconds(1);
    s.hud->OnCLickPause();
    s.seconds(5);
    EXPECT_NEAR(s.hud->handBackLeft(), 2, 0.05);
    s.hud->OnCLickUnPause();
    EXPECT_EQ(s.app->time().timeScale(), 0);
    s.seconds(1.9);
    EXPECT_TRUE(s.hud->handingBack());
    s.seconds(0.2);
    EXPECT_FALSE(s.hud->handingBack());
    EXPECT_EQ(s.app->time().timeScale(), 1);
}

TEST(Game_UI_Main, ContinueInFreeTimeGoesOnFromTheClock) {
    LevelSpec spec;
    spec.mode = LevelMode::FreeTime;
    auto s = buildLevelScene({spec});
    s.startClock();
    // Ticks at 0 to 4 s bring the count-up clock to 5 before the failure.
    s.seconds(4.5);
    s.controller->LevelFaild();
    s.seconds(1);
    const int clock = s.controller->levelsTime;
    s.hud->OnVideoComplete();
    // A count-up clock is not reset. The new chain ticks once immediately, which is the + 1, and
    // no used time has to be remembered.
    EXPECT_EQ(s.controller->levelsTime, clock + 1);
    EXPECT_EQ(s.hud->timeUsedBeforeVideo, 0);
}

// A continue gives a time trial a full clock: a threshold the clock had not reached still lowers the
// rating, one it had passed does not lower it again.
TEST(Game_UI_Main, AContinueKeepsOnlyTheThresholdsNotYetPassed) {
    LevelSpec spec;
    spec.levelsTime = 60;
    spec.timeFor3Star = 40;
    spec.timeFor2Star = 20;
    auto s = buildLevelScene({spec});
    s.startClock();
    s.seconds(29.5);  // clock 30: the three-star drop is behind, the two-star one ahead
    ASSERT_EQ(s.controller->levelsStar, 2);
    s.controller->LevelFaild();
    s.seconds(1);
    s.hud->OnVideoComplete();
    EXPECT_EQ(s.hud->timeUsedBeforeVideo, 30);
    s.seconds(s.hud->handBackSeconds + 0.05);  // the count holds the clock
    s.seconds(30);                             // past 40 again: no second drop
    EXPECT_EQ(s.controller->levelsTime, 29);
    EXPECT_EQ(s.controller->levelsStar, 2);
    s.seconds(29.2);  // past 20 for the first time
    EXPECT_EQ(s.controller->levelsTime, 0);
    EXPECT_EQ(s.controller->levelsStar, 1);
    s.seconds(1);
    EXPECT_EQ(s.hud->gameOverMessage->text, "You Need To Be More Fast");
}

// A continue soon after a death, before the old chain's pending tick has found the flag: one tick a
// second afterwards, in both modes.
TEST(Game_UI_Main, AQuickContinueAfterDeathRunsOneClockChain) {
    for (LevelMode mode : {LevelMode::TimeTrial, LevelMode::FreeTime}) {
        SCOPED_TRACE(FieldCodec<LevelMode>::get(mode));
        LevelSpec spec;
        spec.mode = mode;
        spec.levelsTime = 90;
        auto s = buildLevelScene({spec});
        s.startClock();
        s.seconds(5.2);  // the next tick is due 0.8 s from here
        s.controller->LevelFaild();
        s.seconds(0.6);  // the dialog has opened; the old tick is still pending
        ASSERT_TRUE(s.hud->gameOverDialog->activeSelf());
        s.hud->OnVideoComplete();
        const int clock = s.controller->levelsTime;
        s.seconds(s.hud->handBackSeconds + 0.02);
        EXPECT_EQ(s.controller->levelsTime, clock);  // held by the count
        s.seconds(3.1);
        const int step = mode == LevelMode::TimeTrial ? -1 : 1;
        EXPECT_EQ(s.controller->levelsTime, clock + 3 * step);
    }
}

TEST(Game_UI_Main, WatchVideoShowsARewardedVideoOnlyWhenOneIsReady) {
    auto s = buildLevelScene({LevelSpec{}}, 0, true);
    s.startClock();
    s.hud->GameOver("You Need To Be More Fast");
    s.ads->calls.clear();
    s.hud->OnCLickWatchVideo();
    EXPECT_TRUE(s.ads->calls.empty());
    s.ads->rewardedReady = true;
    s.hud->OnCLickWatchVideo();
    EXPECT_EQ(s.ads->calls, (std::vector<std::string>{"ShowRewardedVideoWithClose"}));
    ASSERT_TRUE(s.ads->reward);
    ASSERT_TRUE(s.ads->leftScreen);
    // The ad covers the level: game time stops at once, not a second after the dialog opened.
    EXPECT_EQ(s.app->time().timeScale(), 0);
    EXPECT_TRUE(s.hud->gameOverDialog->activeSelf());
}

// The reward and the ad's leaving the screen come in either order; the continue comes with the
// later of the two, once. Without a reward the dialog stays as it was.
TEST(Game_UI_Main, AContinueComesOnlyWithTheRewardAndOnceTheAdHasGone) {
    struct Case {
        const char* name;
        std::string events;  // r: the reward, g: the ad leaves the screen
        bool continued;
    };
    const Case cases[] = {
        {"reward, then close", "rg", true},           {"reward reported after the close", "gr", true},
        {"closed early, never rewarded", "g", false}, {"rewarded, still on screen", "r", false},
        {"two rewards and two closes", "rrgg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = buildLevelScene({LevelSpec{}}, 0, true);
        s.startClock();
        s.player->ApplyDamage(40);
        s.hud->GameOver("You Need To Be More Fast");
        s.ads->rewardedReady = true;
        s.hud->OnCLickWatchVideo();
        int handBacks = 0;
        for (char e : c.events) {
            const bool before = s.hud->handingBack();
            (e == 'r' ? s.ads->reward : s.ads->leftScreen)();
            if (!before && s.hud->handingBack()) ++handBacks;
        }
        EXPECT_EQ(s.hud->gameOverDialog->activeSelf(), !c.continued);
        EXPECT_EQ(handBacks, c.continued ? 1 : 0);
        EXPECT_EQ(s.player->hitPoints, c.continued ? 100 : 60);
        EXPECT_EQ(s.app->time().timeScale(), 0);
    }
}

// The first ad failed to show; the second press shows another. A late answer of the first ad is
// not the second's.
TEST(Game_UI_Main, AnOlderAdsAnswersDoNotContinue) {
    auto s = buildLevelScene({LevelSpec{}}, 0, true);
    s.startClock();
    s.hud->GameOver("x");
    s.ads->rewardedReady = true;
    s.hud->OnCLickWatchVideo();
    RewardUserDelegate firstReward = s.ads->reward, firstGone = s.ads->leftScreen;
    firstGone();  // failed to show: nothing earned
    s.app->frame();
    s.app->frame();
    s.hud->OnCLickWatchVideo();
    firstReward();
    EXPECT_TRUE(s.hud->gameOverDialog->activeSelf());
    s.ads->reward();
    s.ads->leftScreen();
    EXPECT_FALSE(s.hud->gameOverDialog->activeSelf());
}

// A level lost by missing the headshot quota cannot be continued, even with a video ready. Both
// ways in are tried, the button and the completion call, and the dialog, the stopped time and the
// clock must stay as they were.
TEST(Game_UI_Main, AMissedQuotaOffersNoContinue) {
    LevelSpec spec;
    spec.headShotCount = 1;
    auto s = buildLevelScene({spec}, 0, true);
    s.startClock();
    s.controller->hostileKilled();
    // The message is already set at the kill, before the dialog has had time to open.
    ASSERT_EQ(s.hud->gameOverMessage->text, "Take 1 Enemy With Headshot");
    s.seconds(1.5);
    const int clock = s.controller->levelsTime;
    s.ads->rewardedReady = true;
    s.ads->calls.clear();
    s.hud->OnCLickWatchVideo();
    s.hud->OnVideoComplete();
    EXPECT_TRUE(s.ads->calls.empty());
    EXPECT_TRUE(s.hud->gameOverDialog->activeSelf());
    EXPECT_EQ(s.app->time().timeScale(), 0);
    EXPECT_EQ(s.controller->levelsTime, clock);
}

TEST(Game_UI_Main, ARewardArrivingAfterTheSceneIsGoneDoesNothing) {
    RewardUserDelegate reward, gone;
    {
        auto s = buildLevelScene({LevelSpec{}}, 0, true);
        s.hud->GameOver("x");
        s.ads->rewardedReady = true;
        s.hud->OnCLickWatchVideo();
        reward = s.ads->reward;
        gone = s.ads->leftScreen;
    }
    ASSERT_TRUE(reward);
    ASSERT_TRUE(gone);
    reward();  // must not touch the destroyed HUD
    gone();
}

// With three levels the unlock counter stops at 3, while the two level numbers go on to 5. Code
// that reads those numbers can therefore meet a value past the last level.
TEST(Game_UI_Main, NextLevelAdvancesBothUnlockRecordsUntilTheLastLevel) {
    auto s = buildLevelScene({LevelSpec{}, LevelSpec{}, LevelSpec{}});
    PreferenceStore& p = prefsFor(*s.app);
    std::vector<int> unlock, level, current;
    for (int i = 0; i < 5; ++i) {
        s.hud->OnCLickNextLevel();
        unlock.push_back(p.getInt("_LevelUnlock"));
        level.push_back(p.getInt("_Level"));
        current.push_back(p.getInt("CurrentLevel"));
    }
    EXPECT_EQ(unlock, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(level, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(current, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(p.getString("CurrentLevel1Status"), "Unlocked");
    EXPECT_EQ(p.getString("CurrentLevel3Status"), "Unlocked");
    EXPECT_TRUE(s.hud->loading->activeSelf());
    // Winning level 0 again and choosing next level raises the counter again.
    auto again = buildLevelScene({LevelSpec{}, LevelSpec{}, LevelSpec{}});
    // The counter goes up with each press and is not worked out from the level played: 1 becomes
    // 2, then playing level 0 again makes it 3 while the current level is only 1.
    prefsFor(*again.app).setInt("_LevelUnlock", 1);
    again.hud->OnCLickNextLevel();
    prefsFor(*again.app).setInt("CurrentLevel", 0);
    again.hud->OnCLickNextLevel();
    EXPECT_EQ(prefsFor(*again.app).getInt("_LevelUnlock"), 3);
    EXPECT_EQ(prefsFor(*again.app).getInt("CurrentLevel"), 1);
}

// A leave that has begun runs once: a second press of next level, replay, home or continue, in the
// same frame or the next, changes nothing. Once a double tap on next level took the stored level two
// levels on, past the last one.
TEST(Game_UI_Main, LeavingButtonsRunOnceWhetherPressedTwiceInOneFrameOrInTwo) {
    struct Case {
        const char* name;
        void (Game_UI_Main::*press)();
        std::vector<std::string> calls;  // ad calls of one press
        const char* scene;               // where it leaves for; none for a continue
    };
    const std::vector<Case> cases = {
        {"next level", &Game_UI_Main::OnCLickNextLevel, {}, "Gamesscene"},
        {"replay", &Game_UI_Main::OnCLickReplay, {}, "Gameplay"},
        {"home", &Game_UI_Main::OnCLickHome, {"ShowInterstitial", "HideMediumBannerEvent"}, "Main"},
        {"continue", &Game_UI_Main::OnCLickWatchVideo, {"ShowRewardedVideoWithClose"}, nullptr},
    };
    for (bool nextFrame : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (nextFrame ? ", pressed again the next frame" : ", twice in a frame"));
            auto s = buildLevelScene({LevelSpec{}, LevelSpec{}}, 0, true);
            std::map<std::string, int> built;
            for (const char* scene : {"Gamesscene", "Gameplay", "Main"})
                s.app->registerScene(scene, [&built, scene](App&) {
                    ++built[scene];
                    return true;
                });
            s.startClock();
            s.hud->GameOver("x");
            s.ads->rewardedReady = true;
            s.ads->calls.clear();
            (s.hud->*c.press)();
            if (nextFrame) s.app->frame();
            if (Game_UI_Main* hud = Game_UI_Main::instence) (hud->*c.press)();
            EXPECT_EQ(s.ads->calls, c.calls);
            EXPECT_EQ(prefsFor(*s.app).getInt("CurrentLevel"),
                      c.press == &Game_UI_Main::OnCLickNextLevel ? 1 : 0);
            EXPECT_EQ(prefsFor(*s.app).getInt("_Level"), c.press == &Game_UI_Main::OnCLickNextLevel ? 1 : 0);
            EXPECT_FALSE(prefsFor(*s.app).hasKey("CurrentLevel2Status"));
            test::runSeconds(*s.app, 1);
            if (c.scene) {
                EXPECT_EQ(built, (std::map<std::string, int>{{c.scene, 1}}));
            }
        }
}

TEST(Game_UI_Main, TheLevelCompleteDialogRecordsAndPaysOnce) {
    LevelSpec spec;
    spec.levelsTime = 100;
    spec.cashFor1Star = 30;
    spec.waves = {{1, 2}};
    auto s = buildLevelScene({spec});
    // Stored in advance so that the win below is slower than the record.
    prefsFor(*s.app).setInt("Level0BestTime", 4);
    s.startClock();
    // Ten ticks, at 0 to 9 s, which is the used time of 10 expected below.
    s.seconds(9.5);
    s.controller->headshotScored();
    s.controller->hostileKilled();
    s.seconds(1);
    ASSERT_TRUE(s.hud->levelCompleteDialog->activeSelf());
    PreferenceStore& p = prefsFor(*s.app);
    // 1 headshot x 100 + 2 friendlies x 50 + 3 stars x 30
    EXPECT_EQ(p.getInt("PlayerTotalCash"), 290);
    EXPECT_EQ(p.getInt("Level0Stars"), 3);
    EXPECT_EQ(p.getInt("Level0BestTime"), 4);  // 10 s is no better than the stored 4
    EXPECT_EQ(p.getString("Level0CompleteStatus"), "Completed");
    EXPECT_EQ(s.hud->usedTimeText->text, "10");
    EXPECT_EQ(shown(s.hud->playerLevelStar), "***");
    // Opening the dialog a second time must not pay the reward again.
    s.hud->LevelComplete();
    EXPECT_EQ(p.getInt("PlayerTotalCash"), 290);
}

// Instence searches the app when the static pointer is null and stores what it finds, so both ways
// of reaching the HUD agree afterwards.
TEST(Game_UI_Main, InstenceFindsTheHudAgainWhenTheStoredOneIsGone) {
    auto s = buildLevelScene({LevelSpec{}});
    Game_UI_Main::setInstence(nullptr);
    EXPECT_EQ(Game_UI_Main::Instence(*s.app), s.hud);
    EXPECT_EQ(Game_UI_Main::instence, s.hud);
}

}  // namespace
}  // namespace fh
