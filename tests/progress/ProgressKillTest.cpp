// Progress under kill -9: a child process buys guns and advances levels through the progress store as
// fast as it can, acknowledging each write once its flush has returned; the parent kills it at a
// random moment. Every acknowledged write must be in the file, nothing beyond the one write in flight,
// and SQLite's integrity check must pass.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <set>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/PrefsManager.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// The child's writes, one flush each, in order: a purchase grants the gun, then takes the price; a
// level advance unlocks the next level, moves the current level on and records the stars.
std::vector<std::function<void(PreferenceStore&)>> progressWrites(int count) {
    std::vector<std::function<void(PreferenceStore&)>> w;
    int cash = 1000000, level = 0, gun = 1;
    for (int i = 0; w.size() < static_cast<std::size_t>(count); ++i) {
        if (i % 2 == 0) {
            const int g = gun++, price = 500 + 100 * (g % 7);
            cash -= price;
            w.push_back(
                [g](PreferenceStore& s) { PrefsManager::setGunStatus(s, g, PrefsManager::unLocked); });
            w.push_back([g](PreferenceStore& s) { PrefsManager::setSelectedGun(s, g); });
            w.push_back([cash](PreferenceStore& s) { PrefsManager::setTotalCash(s, cash); });
        } else {
            const int from = level++, stars = 1 + from % 3;
            w.push_back([from](PreferenceStore& s) {
                PrefsManager::setCurrentLevelStatus(s, from + 1, PrefsManager::unLocked);
            });
            w.push_back([from](PreferenceStore& s) { PrefsManager::setCurrentLevel(s, from + 1); });
            w.push_back([from, stars](PreferenceStore& s) { PrefsManager::setLevelsStars(s, from, stars); });
        }
    }
    return w;
}

// The store as it must read after the first n writes.
std::map<std::string, std::string> after(const std::vector<std::function<void(PreferenceStore&)>>& writes,
                                         int n, const std::set<std::string>& keys) {
    PreferenceStore model;
    for (int i = 0; i < n; ++i)
        writes[static_cast<std::size_t>(i)](model);
    std::map<std::string, std::string> out;
    for (const std::string& k : keys)
        out[k] = model.describe(k);
    return out;
}

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Read-write, as the game's next start opens it: a write-ahead log left by the kill is recovered
    // first, which a read-only connection may refuse to do.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            result = std::string("cannot check: ") + sqlite3_errmsg(db);
        sqlite3_finalize(st);
    } else {
        result = std::string("cannot open: ") + sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return result;
}

TEST(ProgressKill, HundredKillRoundsKeepEveryAcknowledgedPurchaseAndLevelAdvance) {
    // Far more writes than a round gets through before its kill, so a parent held up on a busy machine
    // still kills the child mid-way.
    constexpr int kRounds = 100, kWrites = 5000;
    const auto writes = progressWrites(kWrites);
    std::set<std::string> keys;
    {
        PreferenceStore all;
        for (const auto& w : writes)
            w(all);
        for (int g = 0; g <= kWrites; ++g)
            for (const std::string& k :
                 {PrefsManager::key("SetGun", g, "Status"), PrefsManager::key("CurrentLevel", g, "Status"),
                  PrefsManager::key("Level", g, "Stars")})
                if (all.hasKey(k)) keys.insert(k);
        keys.insert({"PlayerTotalCash", "SelectedGun", "CurrentLevel"});
    }
    std::mt19937 rng(20261223);
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    int acknowledgedTotal = 0, inFlightLanded = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        const int killAfter = std::uniform_int_distribution<int>(0, 40)(rng);
        const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Log::setSink({});
            PreferenceStore s(file);
            for (int i = 0; i < kWrites; ++i) {
                writes[static_cast<std::size_t>(i)](s);  // flushes
                const int done = i + 1;
                if (write(fds[1], &done, sizeof done) != sizeof done) _exit(3);
            }
            for (;;)
                pause();
        }
        ::close(fds[1]);
        int acked = 0, n = 0;
        while (acked < killAfter && read(fds[0], &n, sizeof n) == sizeof n)
            acked = n;
        if (extraMicros) usleep(static_cast<useconds_t>(extraMicros));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (read(fds[0], &n, sizeof n) == sizeof n)  // acknowledgements sent before the kill
            acked = n;
        ::close(fds[0]);
        ASSERT_LT(acked, kWrites) << "the child finished before the kill; the round proves nothing";
        acknowledgedTotal += acked;

        // Killed before the store made its file: nothing was acknowledged, nothing is there.
        if (!fs::exists(file)) {
            EXPECT_EQ(acked, 0);
            continue;
        }
        ASSERT_EQ(integrity(file), "ok");
        LogCapture log;
        PreferenceStore s(file);
        // A kill before the first write may leave the new file at 0 bytes, which the store says.
        for (const std::string& l : log.lines())
            EXPECT_NE(l.find("was an empty file (0 bytes)"), std::string::npos) << l;
        std::map<std::string, std::string> stored;
        for (const std::string& k : keys)
            stored[k] = s.describe(k);
        // The write in flight at the kill may have landed; nothing after it can have.
        const auto acknowledged = after(writes, acked, keys);
        const auto withInFlight = after(writes, acked + 1, keys);
        if (stored == withInFlight && stored != acknowledged) ++inFlightLanded;
        EXPECT_TRUE(stored == acknowledged || stored == withInFlight) << "after " << acked << " acknowledged";
    }
    std::cout << kRounds << " kill -9 rounds: " << acknowledgedTotal << " acknowledged writes, all present; "
              << inFlightLanded
              << " rounds also kept the write in flight; integrity_check ok in every round\n";
}

}  // namespace
}  // namespace fh
