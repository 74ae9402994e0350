// The hunt record in the store: a win's result and record written together, the bests kept, a game
// over counting only its tally, refused values named in one line and counted from 0, a later
// version's keys left alone.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/HuntRecord.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

LevelResult win(int time, int stars, int headshots) {
    LevelResult r;
    r.level = 2;
    r.end = LevelEnd::Won;
    r.timeUsed = time;
    r.stars = stars;
    r.headshots = headshots;
    r.cash = {{"Stars", stars, 100}, {"Headshots", headshots, 50}};
    r.tally.kills = {{"beast", 2}, {"deer", 1}};
    r.tally.hits = 4;
    r.tally.headshots = headshots;
    return r;
}

class HuntRecordTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.sqlite";
    PreferenceStore store{file};
    std::string onDevice(const std::string& key) { return PreferenceStore(file).describe(key); }
};

TEST_F(HuntRecordTest, AWinWritesItsResultAndTheRecordTogetherAndKeepsTheBests) {
    store.setInt("PlayerTotalCash", 1000);
    store.flush();
    StoredResult first = HuntRecord::write(store, win(50, 2, 3));
    EXPECT_FALSE(first.before.completed);
    EXPECT_TRUE(first.newBestTime);  // a first win is the best so far
    EXPECT_EQ(first.paid, 350);
    // Everything is on the device already: one commit at the transaction's end.
    for (auto [key, value] : {std::pair<const char*, const char*>{"Level2Stars", "2"},
                              {"Level2BestTime", "50"},
                              {"Level2CompleteStatus", "Completed"},
                              {"Level2MostHeadshots", "3"},
                              {"PlayerTotalCash", "1350"},
                              {"HuntCashEarned", "350"},
                              {"HuntKills_beast", "2"},
                              {"HuntKills_deer", "1"},
                              {"HuntHits", "4"},
                              {"HuntHeadshots", "3"},
                              {"HuntRecordVersion", "1"}})
        EXPECT_EQ(onDevice(key), value) << key;

    // Faster with fewer stars and headshots: only the time is a new best; the pay and tallies add up.
    StoredResult second = HuntRecord::write(store, win(40, 1, 1));
    EXPECT_TRUE(second.newBestTime);
    EXPECT_FALSE(second.newMostHeadshots);
    EXPECT_EQ(second.before.bestTime, 50);
    EXPECT_EQ(second.after.bestTime, 40);
    EXPECT_EQ(second.after.stars, 2);
    EXPECT_EQ(onDevice("Level2Stars"), "2");
    EXPECT_EQ(onDevice("Level2MostHeadshots"), "3");
    EXPECT_EQ(onDevice("HuntCashEarned"), "500");
    EXPECT_EQ(onDevice("HuntKills_beast"), "4");
    // Slower: no new record.
    EXPECT_FALSE(HuntRecord::write(store, win(45, 3, 4)).newBestTime);
    EXPECT_EQ(onDevice("Level2BestTime"), "40");
    EXPECT_EQ(onDevice("Level2Stars"), "3");
}

TEST_F(HuntRecordTest, AGameOverCountsItsTallyAndWritesNoResult) {
    LevelResult lost = win(120, 1, 1);
    lost.end = LevelEnd::TimeOut;
    lost.cash.clear();
    StoredResult s = HuntRecord::write(store, lost);
    EXPECT_EQ(s.paid, 0);
    EXPECT_FALSE(s.after.completed);
    EXPECT_EQ(onDevice("HuntKills_beast"), "2");
    EXPECT_EQ(onDevice("HuntHits"), "4");
    for (const char* key : {"Level2CompleteStatus", "Level2BestTime", "Level2Stars", "Level2MostHeadshots",
                            "PlayerTotalCash", "HuntCashEarned"})
        EXPECT_EQ(onDevice(key), "absent") << key;
}

TEST_F(HuntRecordTest, AValueOutOfItsRangeIsRefusedInOneLineAndCountedFromZero) {
    struct Case {
        const char* key;
        std::function<void(PreferenceStore&)> put;
        const char* says;
    };
    const Case cases[] = {
        {"HuntHits", [](PreferenceStore& p) { p.setInt("HuntHits", -3); },
         "HuntHits -3 is outside 0 to 1000000000"},
        {"HuntKills_beast", [](PreferenceStore& p) { p.setString("HuntKills_beast", "many"); },
         "HuntKills_beast \"many\" is not a whole number"},
        {"Level2Stars", [](PreferenceStore& p) { p.setInt("Level2Stars", 4); },
         "Level2Stars 4 is outside 0 to 3"},
        {"Level2BestTime", [](PreferenceStore& p) { p.setInt("Level2BestTime", -1); },
         "Level2BestTime -1 is outside 0 to 86400"},
    };
    for (const Case& c : cases) {
        PreferenceStore p;
        p.setInt("HuntCashEarned", 700);
        c.put(p);
        const std::string stored = p.describe(c.key);
        LogCapture log;
        const GameRecord g = HuntRecord::game(p, {"beast"});
        const LevelBests b = HuntRecord::level(p, 2);
        EXPECT_EQ(g.hits + g.kills[0].second + b.stars + b.bestTime, 0) << c.key;
        EXPECT_EQ(g.cashEarned, 700) << c.key;  // nothing else is lost
        ASSERT_EQ(log.lines().size(), 1u) << c.key;
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("refused"), std::string::npos);
        EXPECT_EQ(p.describe(c.key), stored);  // reading changed nothing
        // The next result counts from 0 over it, with one line for the whole write.
        log.clear();
        HuntRecord::write(p, win(30, 3, 2));
        EXPECT_EQ(log.lines().size(), 1u) << c.key;
        EXPECT_EQ(p.getInt("HuntCashEarned"), 700 + 400) << c.key;
    }
    // More headshots than hits is no rate: refused too.
    PreferenceStore p;
    p.setInt("HuntHits", 3);
    p.setInt("HuntHeadshots", 5);
    LogCapture log;
    EXPECT_EQ(HuntRecord::game(p, {}).headshots, 0);
    EXPECT_EQ(HuntRecord::game(p, {}).hits, 3);
    EXPECT_NE(log.lines().at(0).find("HuntHeadshots 5 is outside 0 to 3"), std::string::npos);
}

TEST_F(HuntRecordTest, ALaterVersionsRecordIsKeptAsItIs) {
    store.setInt("HuntRecordVersion", 5);
    store.setInt("HuntKills_wyvern", 9);
    store.setString("HuntLongestShot", "212.5 m");
    store.flush();
    HuntRecord::write(store, win(30, 3, 2));
    EXPECT_EQ(onDevice("HuntRecordVersion"), "5");
    EXPECT_EQ(onDevice("HuntKills_wyvern"), "9");
    EXPECT_EQ(onDevice("HuntLongestShot"), "212.5 m");
    EXPECT_EQ(onDevice("HuntKills_beast"), "2");  // the keys this version knows still grow
}

TEST_F(HuntRecordTest, CountsStopAtTheirBoundInsteadOfWrapping) {
    store.setInt("HuntHits", HuntRecord::kMostCount - 1);
    store.setInt("HuntHeadshots", HuntRecord::kMostCount - 1);
    HuntRecord::write(store, win(30, 3, 2));
    EXPECT_EQ(store.getInt("HuntHits"), HuntRecord::kMostCount);
    EXPECT_EQ(store.getInt("HuntHeadshots"), HuntRecord::kMostCount);
    GameRecord g = HuntRecord::game(store, {});
    EXPECT_EQ(g.headshotPercent(), 100);
}

}  // namespace
}  // namespace fh
