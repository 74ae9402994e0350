// The progress store: fresh-install defaults, the exact keys, flushed writes, cash as a change.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/PrefsManager.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Checks the PrefsManager functions against a file-backed store, looking at each write from two
// sides. The store member shows the value in memory, and onDevice opens a second store on the same
// file, so it finds a value only once it has been flushed. The setters flush by themselves, which
// is why the tests call no flush before looking at the device. Cash differs from the other values:
// its setter adds to the stored total and holds the result within the range of int.
class PrefsManagerTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.sqlite";
    PreferenceStore store{file};
    // What another process would find on the device right now.
    std::string onDevice(const std::string& key) { return PreferenceStore(file).describe(key); }
};

TEST_F(PrefsManagerTest, FreshInstallDefaults) {
    EXPECT_EQ(PrefsManager::getCurrentLevel(store), 0);
    // The one number here that does not default to 0: with nothing stored, gun 1 is selected.
    EXPECT_EQ(PrefsManager::getSelectedGun(store), 1);
    EXPECT_EQ(PrefsManager::getTotalCash(store), 0);
    // A missing complete status reads as the text "Null", while the other missing texts read as
    // empty, so a test for an empty string would not catch it.
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(store, 3), "Null");
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(store, 3), "");
    EXPECT_EQ(PrefsManager::getGunStatus(store, 2), "");
    EXPECT_EQ(PrefsManager::getFirstTimePlay(store), "");
    EXPECT_EQ(PrefsManager::getLevelsStars(store, 0), 0);
    EXPECT_EQ(PrefsManager::getLevelBestTime(store, 0), 0);
    // Reading wrote nothing.
    EXPECT_EQ(onDevice("CurrentLevel"), "absent");
    EXPECT_EQ(onDevice("SelectedGun"), "absent");
}

TEST_F(PrefsManagerTest, EachWriteGoesToItsOwnKeyAndIsOnTheDeviceAtOnce) {
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> write;
        const char* key;
        const char* stored;
        std::function<std::string(PreferenceStore&)> read;
    };
    // Turns the integer getters' results into text, so number and text rows share one comparison
    // with stored.
    auto num = [](int v) { return std::to_string(v); };
    const std::vector<Case> cases = {
        {"stars", [](auto& s) { PrefsManager::setLevelsStars(s, 12, 3); }, "Level12Stars", "3",
         [&](auto& s) { return num(PrefsManager::getLevelsStars(s, 12)); }},
        {"best time", [](auto& s) { PrefsManager::setLevelBestTime(s, 0, 75); }, "Level0BestTime", "75",
         [&](auto& s) { return num(PrefsManager::getLevelBestTime(s, 0)); }},
        {"complete status", [](auto& s) { PrefsManager::setLevelCompleteStatus(s, 2, "Completed"); },
         "Level2CompleteStatus", "Completed",
         [](auto& s) { return PrefsManager::getLevelCompleteStatus(s, 2); }},
        {"level status", [](auto& s) { PrefsManager::setCurrentLevelStatus(s, 4, "Unlocked"); },
         "CurrentLevel4Status", "Unlocked",
         [](auto& s) { return PrefsManager::getCurrentLevelStatus(s, 4); }},
        {"current level", [](auto& s) { PrefsManager::setCurrentLevel(s, 4); }, "CurrentLevel", "4",
         [&](auto& s) { return num(PrefsManager::getCurrentLevel(s)); }},
        {"selected gun", [](auto& s) { PrefsManager::setSelectedGun(s, 3); }, "SelectedGun", "3",
         [&](auto& s) { return num(PrefsManager::getSelectedGun(s)); }},
        {"gun status", [](auto& s) { PrefsManager::setGunStatus(s, 10, "Unlocked"); }, "SetGun10Status",
         "Unlocked", [](auto& s) { return PrefsManager::getGunStatus(s, 10); }},
        {"first time", [](auto& s) { PrefsManager::setFirstTimePlay(s, "No"); }, "FirstTimePlayer", "No",
         [](auto& s) { return PrefsManager::getFirstTimePlay(s); }},
        {"cash", [](auto& s) { PrefsManager::setTotalCash(s, 10000); }, "PlayerTotalCash", "10000",
         [&](auto& s) { return num(PrefsManager::getTotalCash(s)); }},
    };
    // The rows share one store that is never cleared, so a later row writing to an earlier row's
    // key would show in the checks after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cash row fits the table because nothing is stored yet: 0 + 10000 equals the amount
        // passed in.
        c.write(store);
        // Reads by the literal key, which pins the name in the file; the getter check below alone
        // would still pass if setter and getter shared a wrong name.
        EXPECT_EQ(store.describe(c.key), c.stored);
        EXPECT_EQ(c.read(store), c.stored);
        EXPECT_EQ(onDevice(c.key), c.stored);  // flushed, not only in memory
    }
    // The current level and a level's status are different keys.
    EXPECT_EQ(store.describe("CurrentLevel"), "4");
    // Both rows used the number 4, and the current level was written second, yet the status text
    // is still there.
    EXPECT_EQ(store.describe("CurrentLevel4Status"), "Unlocked");
}

TEST_F(PrefsManagerTest, TotalCashTakesAChangeNotATotal) {
    PrefsManager::setTotalCash(store, 10000);
    PrefsManager::setTotalCash(store, -1500);
    // 10000 - 1500 = 8500; a setter that stored its argument would leave -1500.
    EXPECT_EQ(PrefsManager::getTotalCash(store), 8500);
    EXPECT_EQ(onDevice("PlayerTotalCash"), "8500");
    PrefsManager::setTotalCash(store, 250);
    EXPECT_EQ(PrefsManager::getTotalCash(store), 8750);

    // A change of 0 keeps the total and still flushes whatever was waiting.
    store.setInt("SomeoneElsesKey", 7);
    PrefsManager::setTotalCash(store, 0);
    EXPECT_EQ(PrefsManager::getTotalCash(store), 8750);
    EXPECT_EQ(onDevice("PlayerTotalCash"), "8750");
    EXPECT_EQ(onDevice("SomeoneElsesKey"), "7");

    // Spending more than there is goes below zero: the shop decides what may be bought.
    PrefsManager::setTotalCash(store, -10000);
    // 8750 - 10000 = -1250: the total is not held at zero.
    EXPECT_EQ(PrefsManager::getTotalCash(store), -1250);
}

TEST_F(PrefsManagerTest, TotalCashStopsAtTheEndsOfTheRangeInsteadOfWrapping) {
    // Must exist before the write that overflows, or the warning would not be captured.
    LogCapture log;
    PrefsManager::setTotalCash(store, INT_MAX - 5);
    // Only 5 is left below the limit, so adding 100 would pass it by 95; the total stops at
    // INT_MAX and a warning is logged.
    PrefsManager::setTotalCash(store, 100);
    EXPECT_EQ(PrefsManager::getTotalCash(store), INT_MAX);
    EXPECT_TRUE(log.contains("W: PlayerTotalCash would leave the 32-bit range; kept at its limit"));
    // The first of these stays in range, INT_MAX + INT_MIN = -1. The second would reach one below
    // INT_MIN and is held there, so both calls are needed to test the lower end.
    PrefsManager::setTotalCash(store, INT_MIN);
    PrefsManager::setTotalCash(store, INT_MIN);
    EXPECT_EQ(PrefsManager::getTotalCash(store), INT_MIN);
}

// The index is written in plain decimal without padding. A negative one keeps its sign and is not
// refused, so key does no range check for its callers.
TEST_F(PrefsManagerTest, KeysJoinNameIndexAndField) {
    EXPECT_EQ(PrefsManager::key("CurrentLevel", 0, "Status"), "CurrentLevel0Status");
    EXPECT_EQ(PrefsManager::key("Level", 12, "Stars"), "Level12Stars");
    EXPECT_EQ(PrefsManager::key("SetGun", -1, "Status"), "SetGun-1Status");
}

}  // namespace
}  // namespace fh
