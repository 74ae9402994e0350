// The SQLite preference store: values across reopen, flush as the only commit point, survival of
// kill -9 right after a flush, and bad files moved aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/FaultyVfs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/RawRows.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

using test::readFile;

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xff);
    return s;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite";
};

TEST_F(PreferenceStoreTest, FlushedValuesSurviveReopenWithTheirKinds) {
    // Keys come from outside (scripts, level numbers): quotes and SQL in them are plain text.
    const std::vector<std::string> oddKeys = {
        "it's", "a\"b",        "x'); DROP TABLE prefs; --",   "Level12Stars",
        "",     "caf\xc3\xa9", std::string("nul\0inside", 10)};
    {
        PreferenceStore s(file);
        s.setInt("CurrentLevel", 4);
        s.setInt("neg", -2147483647 - 1);
        s.setString("FirstTimePlayer", "No");
        s.setString("empty", "");
        for (std::size_t i = 0; i < oddKeys.size(); ++i)
            s.setString(oddKeys[i], "v" + std::to_string(i) + std::string("\0z", 2));
        ASSERT_TRUE(s.flush());
    }
    PreferenceStore s(file);
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_EQ(s.getInt("CurrentLevel"), 4);
    EXPECT_EQ(s.getInt("neg"), -2147483647 - 1);
    EXPECT_EQ(s.getString("FirstTimePlayer"), "No");
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_EQ(s.describe("empty"), "");
    for (std::size_t i = 0; i < oddKeys.size(); ++i)
        EXPECT_EQ(s.getString(oddKeys[i]), "v" + std::to_string(i) + std::string("\0z", 2)) << i;
    // A key of the other kind reads as the default.
    EXPECT_EQ(s.getInt("FirstTimePlayer", 7), 7);
    EXPECT_EQ(s.getString("CurrentLevel", "d"), "d");
    EXPECT_EQ(s.getInt("missing", 9), 9);
    EXPECT_EQ(s.describe("CurrentLevel"), "4");
    EXPECT_EQ(s.describe("missing"), "absent");
}

TEST_F(PreferenceStoreTest, OnlyFlushCommits) {
    {
        PreferenceStore s(file);
        s.setInt("kept", 1);
        s.setInt("changed", 1);
        ASSERT_TRUE(s.flush());
        s.setInt("changed", 2);
        s.setInt("dropped", 3);
        s.deleteKey("kept");
        EXPECT_EQ(s.getInt("dropped"), 3);  // reads see unflushed writes
        EXPECT_FALSE(s.hasKey("kept"));
    }
    PreferenceStore s(file);
    EXPECT_EQ(s.getInt("kept"), 1);
    EXPECT_EQ(s.getInt("changed"), 1);
    EXPECT_FALSE(s.hasKey("dropped"));
}

TEST_F(PreferenceStoreTest, DeleteAllAndDeleteKeyReachTheFile) {
    {
        PreferenceStore s(file);
        s.setInt("a", 1);
        s.setString("b", "x");
        s.setInt("c", 3);
        ASSERT_TRUE(s.flush());
        s.deleteKey("c");
        ASSERT_TRUE(s.flush());
    }
    {
        PreferenceStore s(file);
        EXPECT_FALSE(s.hasKey("c"));
        EXPECT_TRUE(s.hasKey("a"));
        // A write after deleteAll in the same flush survives it; the older keys do not.
        s.deleteAll();
        s.setInt("after", 5);
        EXPECT_FALSE(s.hasKey("a"));
        ASSERT_TRUE(s.flush());
    }
    PreferenceStore s(file);
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_FALSE(s.hasKey("b"));
    EXPECT_EQ(s.getInt("after"), 5);
}

// The child writes, flushes, writes once more without flushing, tells the parent and sleeps; the
// parent kills it with SIGKILL. Repeated so a commit that is only sometimes durable shows up.
TEST_F(PreferenceStoreTest, FlushedPreferenceSurvivesKillRightAfterFlush) {
    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log::setSink({});
            PreferenceStore s(file);
            s.setInt("round", round);
            s.setString("text" + std::to_string(round), std::string(5000, 'a' + static_cast<char>(round)));
            char ok = s.flush() ? 'F' : 'X';
            s.setInt("unflushed", round);
            s.setInt("round", -round);
            (void)!write(fds[1], &ok, 1);
            for (;;)
                pause();
        }
        close(fds[1]);
        char report = 0;
        ASSERT_EQ(read(fds[0], &report, 1), 1);
        close(fds[0]);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(report, 'F');

        LogCapture log;
        PreferenceStore s(file);
        EXPECT_TRUE(s.movedAside().empty());
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(s.getInt("round"), round);
        EXPECT_FALSE(s.hasKey("unflushed"));
        for (int r = 1; r <= round; ++r)
            EXPECT_EQ(s.getString("text" + std::to_string(r)).size(), 5000u);
    }
}

// Another program holding the write lock is not waited for: the flush answers at once, one warning
// says the writes are kept, later flushes add no line, and the retry after the lock is freed writes
// them all in one commit.
TEST_F(PreferenceStoreTest, HeldStoreKeepsTheWritesWithOneWarningAndWritesThemOnceFree) {
    PreferenceStore s(file);
    s.setInt("first", 1);
    ASSERT_TRUE(s.flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.setInt("second", 2);
    s.deleteKey("first");
    {
        LogCapture log;
        EXPECT_FALSE(s.flush());
        EXPECT_TRUE(s.held());
        s.setInt("third", 3);
        EXPECT_FALSE(s.flush());
        s.retryPending();  // not due yet, and still held
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "W: Preference store " + file.string() +
                                      " is held by another program: not saved yet; 2 change(s) kept and "
                                      "written once it is free");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    {
        LogCapture log;
        s.retryPending();  // freed, but not due: nothing tried
        EXPECT_TRUE(s.held());
        std::this_thread::sleep_for(PreferenceStore::kRetryEvery + std::chrono::milliseconds(20));
        s.retryPending();
        EXPECT_FALSE(s.held());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "Preference store " + file.string() +
                                      " is free again: the 3 change(s) kept meanwhile are written");
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.getInt("second"), 2);
    EXPECT_EQ(again.getInt("third"), 3);
    EXPECT_FALSE(again.hasKey("first"));
}

// A value SQLite holds in a third form reads as absent, with one warning at its first read, however
// often it is read; writing the key replaces it.
TEST_F(PreferenceStoreTest, ValueOfAnotherKindReadsAsAbsentWithOneWarning) {
    ASSERT_TRUE(test::storeWithRawRows(file, "INSERT INTO prefs VALUES('PlayerTotalCash', 1.5)"));
    LogCapture log;
    PreferenceStore s(file);
    EXPECT_TRUE(log.lines().empty());  // said when read, by whoever reads it
    EXPECT_EQ(s.getInt("PlayerTotalCash", 7), 7);
    EXPECT_EQ(s.getInt("PlayerTotalCash", 7), 7);
    EXPECT_FALSE(s.hasKey("PlayerTotalCash"));
    EXPECT_EQ(s.describe("PlayerTotalCash"), "1.5");
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"W: Preference store: 'PlayerTotalCash' holds a real number "
                                       "(1.5), neither an integer nor text: read as absent until "
                                       "it is written again"});
    s.setInt("PlayerTotalCash", 9);
    EXPECT_FALSE(s.otherValue("PlayerTotalCash"));
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(PreferenceStore(file).getInt("PlayerTotalCash"), 9);
}

// Writes grouped in a transaction reach the file in one commit: nothing of them is seen before its
// end, flushes asked for inside wait for it, and a write that fails keeps every one of them out of
// the file (and pending) until a later flush writes them all.
TEST_F(PreferenceStoreTest, TransactionCommitsItsWritesTogetherOrNotAtAll) {
    PreferenceStore s(file);
    s.setInt("PlayerTotalCash", 10000);
    ASSERT_TRUE(s.flush());
    auto onDisk = [&](const char* key) { return PreferenceStore(file).describe(key); };
    {
        PreferenceStore::Transaction purchase(s);
        s.setInt("PlayerTotalCash", 7000);
        EXPECT_TRUE(s.flush());  // asked for by each write; the end commits
        {
            PreferenceStore::Transaction inner(s);
            s.setString("SetGun0Status", "Unlocked");
        }
        EXPECT_EQ(onDisk("PlayerTotalCash"), "10000");
        EXPECT_EQ(onDisk("SetGun0Status"), "absent");
    }
    EXPECT_EQ(onDisk("PlayerTotalCash"), "7000");
    EXPECT_EQ(onDisk("SetGun0Status"), "Unlocked");

    test::FaultyVfs vfs;
    PreferenceStore faulty(file);
    test::FaultyVfs::failWrites = true;
    {
        LogCapture log;
        PreferenceStore::Transaction purchase(faulty);
        faulty.setInt("PlayerTotalCash", 4000);
        faulty.setString("SetGun2Status", "Unlocked");
    }
    test::FaultyVfs::failWrites = false;
    EXPECT_EQ(onDisk("PlayerTotalCash"), "7000");
    EXPECT_EQ(onDisk("SetGun2Status"), "absent");
    EXPECT_EQ(faulty.getInt("PlayerTotalCash"), 4000);  // kept for the next flush
    ASSERT_TRUE(faulty.flush());
    EXPECT_EQ(onDisk("PlayerTotalCash"), "4000");
    EXPECT_EQ(onDisk("SetGun2Status"), "Unlocked");
}

struct BadFile {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;  // part of the error line
};

TEST_F(PreferenceStoreTest, BadStoreIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<BadFile> cases = {
        {"random bytes", [](const fs::path& p) { writeAll(p, randomBytes(8192, 7)); }, "not a database"},
        {"another schema",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(x); INSERT INTO prefs VALUES(1)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         "key"},
        {"truncated store",
         [](const fs::path& p) {
             {
                 PreferenceStore s(p);
                 for (int i = 0; i < 2000; ++i)
                     s.setString("key" + std::to_string(i), std::string(100, 'x'));
                 s.flush();
             }
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         ""},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir d;
        fs::path f = d.path() / "prefs.sqlite";
        c.make(f);
        const std::string before = readFile(f);
        LogCapture log;
        PreferenceStore s(f);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string line = log.lines()[0];
        EXPECT_EQ(line.rfind("E: Preference store " + f.string() + " could not be read (", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("moved aside to " + f.string() + ".corrupt-1"), std::string::npos) << line;
        EXPECT_EQ(s.movedAside(), fs::path(f.string() + ".corrupt-1"));
        EXPECT_TRUE(readFile(s.movedAside()) == before);  // kept byte for byte
        EXPECT_FALSE(s.hasKey("key0"));
        // The fresh store is a working one.
        s.setInt("fresh", 1);
        EXPECT_TRUE(s.flush());
        PreferenceStore again(f);
        EXPECT_EQ(again.getInt("fresh"), 1);
    }
}

TEST_F(PreferenceStoreTest, EarlierMovedAsideFilesAreNeverOverwritten) {
    writeAll(file, "garbage one, long enough to be a header? no.");
    {
        LogCapture quiet;
        PreferenceStore s(file);
    }
    writeAll(file, randomBytes(4096, 3));
    fs::path wal = file.string() + "-wal";
    writeAll(wal, randomBytes(4096, 4));
    LogCapture log;
    PreferenceStore s(file);
    EXPECT_EQ(s.movedAside(), fs::path(file.string() + ".corrupt-2"));
    EXPECT_EQ(readFile(file.string() + ".corrupt-1"), "garbage one, long enough to be a header? no.");
    EXPECT_TRUE(readFile(file.string() + ".corrupt-2") == randomBytes(4096, 3));
    // The stale log goes with its file instead of being replayed into the new store.
    EXPECT_TRUE(readFile(file.string() + ".corrupt-2-wal") == randomBytes(4096, 4));
}

TEST_F(PreferenceStoreTest, StoreThatCannotBeCreatedKeepsValuesInMemoryAndSaysSo) {
    fs::path nowhere = dir.path() / "missing-folder" / "prefs.sqlite";
    LogCapture log;
    PreferenceStore s(nowhere);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("E: Preference store " + nowhere.string() + " could not be created", 0),
              0u);
    s.setInt("a", 1);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_FALSE(s.flush());  // not reported as saved
    EXPECT_FALSE(fs::exists(nowhere));
}

// Faults of the moment leave the file where it is; the next flush tries it again. Here the log path is
// a folder (the store is read from a copy) and then the store's own path is one (nothing can be read).
TEST_F(PreferenceStoreTest, FileThatCannotBeUsedNowIsKeptAndTriedAgainAtTheNextFlush) {
    {
        PreferenceStore s(file);
        s.setInt("PlayerTotalCash", 53000);
        ASSERT_TRUE(s.flush());
    }
    const std::string before = readFile(file);
    const fs::path wal = file.string() + "-wal";
    fs::create_directory(wal);
    {
        LogCapture log;
        PreferenceStore s(file);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("E: Preference store " + file.string() + " cannot be written (", 0),
                  0u)
            << log.lines()[0];
        EXPECT_TRUE(s.movedAside().empty());
        EXPECT_EQ(s.getInt("PlayerTotalCash"), 53000);  // from the copy
        s.setInt("CurrentLevel", 2);
        EXPECT_FALSE(s.flush());
        EXPECT_NE(log.lines().back().find("not saved"), std::string::npos) << log.lines().back();
        EXPECT_TRUE(readFile(file) == before);
        fs::remove(wal);
        EXPECT_TRUE(s.flush());
    }
    PreferenceStore s(file);
    EXPECT_EQ(s.getInt("PlayerTotalCash"), 53000);
    EXPECT_EQ(s.getInt("CurrentLevel"), 2);

    // Nothing can be read: when the file comes back, this run's changes are written over it, and the
    // keys this run did not change keep the file's values.
    test::TempDir other;
    const fs::path f = other.path() / "prefs.sqlite";
    fs::create_directory(f);
    LogCapture log;
    PreferenceStore blind(f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("E: Preference store " + f.string() + " cannot be read (", 0), 0u)
        << log.lines()[0];
    EXPECT_TRUE(fs::is_directory(f));  // not moved aside
    blind.setInt("PlayerTotalCash", 10000);
    blind.setInt("Level1Stars", 3);
    EXPECT_FALSE(blind.flush());
    fs::remove(f);
    fs::copy_file(file, f);
    {
        LogCapture back;
        EXPECT_TRUE(blind.flush());
        ASSERT_EQ(back.lines().size(), 1u);
        EXPECT_EQ(back.lines()[0], "W: Preference store " + f.string() +
                                       " can be read again: its preferences are loaded, and this run's 2 "
                                       "change(s) are written over them");
    }
    PreferenceStore again(f);
    for (const PreferenceStore* view : {&blind, &again}) {
        EXPECT_EQ(view->getInt("PlayerTotalCash"), 10000);
        EXPECT_EQ(view->getInt("Level1Stars"), 3);
        EXPECT_EQ(view->getInt("CurrentLevel"), 2);
    }
}

// Odd but sound files are used as they are, with one warning.
TEST_F(PreferenceStoreTest, EmptyFileOrOtherTablesAreSaidInOneWarning) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string warning;  // after "W: Preference store FILE "
    };
    const std::vector<Case> cases = {
        {"0 bytes", [](const fs::path& p) { writeAll(p, ""); },
         "was an empty file (0 bytes): a new store is made in it"},
        {"other tables",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(x); CREATE TABLE notes(y)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "also holds other tables (notes, scores): they are left as they are"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir d;
        fs::path f = d.path() / "prefs.sqlite";
        c.make(f);
        LogCapture log;
        {
            PreferenceStore s(f);
            EXPECT_TRUE(s.movedAside().empty());
            s.setInt("a", 1);
            EXPECT_TRUE(s.flush());
        }
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{"W: Preference store " + f.string() + " " + c.warning});
        PreferenceStore again(f);
        EXPECT_EQ(again.getInt("a"), 1);
    }
}

// I/O errors from the disk, through a file system that fails on command: reading fails at start (the
// file stays, nothing is moved aside, and what it holds wins once it reads again), then writing fails
// at a flush (the writes are kept and go in at the next one).
TEST_F(PreferenceStoreTest, IoErrorsKeepTheFileAndAreTriedAgain) {
    {
        PreferenceStore s(file);
        s.setInt("PlayerTotalCash", 53000);
        s.setInt("Level1Stars", 2);
        ASSERT_TRUE(s.flush());
    }
    const std::string before = readFile(file);
    test::FaultyVfs vfs;
    {
        test::FaultyVfs::failReads = true;
        LogCapture log;
        PreferenceStore s(file);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind(
                      "E: Preference store " + file.string() + " cannot be read (disk I/O error", 0),
                  0u)
            << log.lines()[0];
        EXPECT_TRUE(s.movedAside().empty());
        s.setInt("PlayerTotalCash", 10000);
        EXPECT_FALSE(s.flush());
        EXPECT_TRUE(readFile(file) == before);
        test::FaultyVfs::failReads = false;
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(s.getInt("PlayerTotalCash"), 10000);  // this run changed it
        EXPECT_EQ(s.getInt("Level1Stars"), 2);          // the file's own
    }
    PreferenceStore s(file);
    EXPECT_EQ(s.getInt("PlayerTotalCash"), 10000);
    EXPECT_EQ(s.getInt("Level1Stars"), 2);
    s.setInt("CurrentLevel", 4);
    test::FaultyVfs::failWrites = true;
    {
        LogCapture log;
        EXPECT_FALSE(s.flush());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("disk I/O error"), std::string::npos) << log.lines()[0];
    }
    test::FaultyVfs::failWrites = false;
    EXPECT_TRUE(s.flush());
    PreferenceStore again(file);
    EXPECT_EQ(again.getInt("CurrentLevel"), 4);
    EXPECT_EQ(again.getInt("PlayerTotalCash"), 10000);
}

TEST(PreferenceStoreMemoryTest, StoreWithoutFileFlushesTrivially) {
    PreferenceStore s;
    s.setInt("a", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.getInt("a"), 1);
    s.deleteAll();
    EXPECT_EQ(s.describe("a"), "absent");
}

// The real game with a garbage store in its data folder: it says so, keeps the bytes, and runs.
TEST(PreferenceStoreGameTest, GameStartsWithGarbageStoreMovedAside) {
    test::TempDir data;
    fs::path f = data.path() / "prefs.sqlite";
    writeAll(f, randomBytes(10000, 11));
    const auto run = test::runGame("--headless --seconds 0.5 --data-dir '" + data.path().string() + "'");
    const std::string& out = run.out;
    EXPECT_NE(out.find("E: Preference store " + f.string() +
                       " could not be read (file is not a database): moved "
                       "aside to " +
                       f.string() + ".corrupt-1, starting with an empty store\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(run.exitCode, 0) << out;
    EXPECT_TRUE(readFile(f.string() + ".corrupt-1") == randomBytes(10000, 11));
    EXPECT_TRUE(fs::exists(f));  // a fresh store took its place
}

}  // namespace
}  // namespace fh
