// The preference store under real file-system faults, with the real game: a good store on a small
// tmpfs, then a full disk, a read-only mount, files and folders the player may not read or write, a
// log path that is a folder, and another program holding the file. In every case the game says what
// happened, the good file stays byte for byte as it was, and the next start without the fault loads it.
// A purchase on a nearly full disk is kept whole or refused whole.
// Mounting needs root; elsewhere the cases are skipped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

using test::readFile;

constexpr fs::perms kReachable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;

// The other user must be able to enter every folder of the paths it is given, whatever the umask.
void reachableByAll(const fs::path& dir) {
    fs::permissions(dir, kReachable);
}

// The game and its content copied where another user can reach them: the build tree may sit in a
// folder only its owner may enter.
class ReachableProgram {
public:
    ReachableProgram() {
        reachableByAll(dir_.path());
        const fs::path built = FH_BINARY;
        program_ = dir_.path() / built.filename();
        fs::copy_file(built, program_);
        fs::permissions(program_, kReachable);
        fs::copy(built.parent_path() / "data", dir_.path() / "data", fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(dir_.path() / "data"))
            fs::permissions(e.path(), e.is_directory() ? kReachable
                                                       : fs::perms::owner_read | fs::perms::owner_write |
                                                             fs::perms::group_read | fs::perms::others_read);
        reachableByAll(dir_.path() / "data");
    }
    const fs::path& program() const { return program_; }

private:
    test::TempDir dir_;
    fs::path program_;
};

// A tmpfs of its own, unmounted when the object dies.
class SmallDisk {
public:
    SmallDisk() {
        reachableByAll(dir_.path());
        mount_ = dir_.path() / "disk";
        fs::create_directories(mount_);
        mounted_ = ::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=512k,mode=0777") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const fs::path& path() const { return mount_; }
    void remount(bool readOnly) {
        ::mount("tmpfs", mount_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=512k");
    }
    // Writes until the disk refuses: the store cannot grow by a byte.
    void fill() {
        std::ofstream out(mount_ / "filler", std::ios::binary);
        std::string block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
            out.flush();
    }
    void unfill() { fs::remove(mount_ / "filler"); }
    // Fills the disk, then gives `bytes` back.
    void leave(std::uintmax_t bytes) {
        fill();
        const fs::path f = mount_ / "filler";
        const std::uintmax_t size = fs::file_size(f);
        fs::resize_file(f, size > bytes ? size - bytes : 0);
    }

private:
    test::TempDir dir_;
    fs::path mount_;
    bool mounted_ = false;
};

struct Fault {
    const char* what;
    bool asNobody;        // run the game as an unprivileged user (root reads every file)
    bool readableDuring;  // the stored progress is seen while the fault lasts
    std::function<void(SmallDisk&, const fs::path&data)> make, clear;
};

std::string storeLines(const test::GameRun& run) {
    std::string out;
    for (const std::string& l : run.lines())
        if (l.find("Preference store") != std::string::npos) out += (out.empty() ? "" : "\n    ") + l;
    return out;
}

TEST(PreferenceStoreFault, GoodFileSurvivesEveryFaultByteForByteAndLoadsAfterwards) {
    if (SmallDisk probe; !probe.mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    pid_t holder = 0;
    const std::vector<Fault> faults = {
        {"full disk", false, true, [](SmallDisk& d, const fs::path&) { d.fill(); },
         [](SmallDisk& d, const fs::path&) { d.unfill(); }},
        {"read-only disk", false, true, [](SmallDisk& d, const fs::path&) { d.remount(true); },
         [](SmallDisk& d, const fs::path&) { d.remount(false); }},
        {"store may not be read", true, false,
         [](SmallDisk&, const fs::path& data) { fs::permissions(data / "prefs.sqlite", fs::perms::none); },
         [](SmallDisk&, const fs::path& data) {
             fs::permissions(data / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::others_read | fs::perms::others_write);
         }},
        {"store may not be written", true, true,
         [](SmallDisk&, const fs::path& data) {
             fs::permissions(data / "prefs.sqlite", fs::perms::owner_read | fs::perms::others_read);
         },
         [](SmallDisk&, const fs::path& data) {
             fs::permissions(data / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::others_read | fs::perms::others_write);
         }},
        {"read-only folder", true, true,
         [](SmallDisk&, const fs::path& data) {
             fs::permissions(data, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         },
         [](SmallDisk&, const fs::path& data) { fs::permissions(data, fs::perms::all); }},
        {"log path is a folder", false, true,
         [](SmallDisk&, const fs::path& data) { fs::create_directory(data / "prefs.sqlite-wal"); },
         [](SmallDisk&, const fs::path& data) { fs::remove(data / "prefs.sqlite-wal"); }},
        {"another program holds the store", false, true,
         [&holder](SmallDisk&, const fs::path& data) {
             int ready[2];
             ASSERT_EQ(pipe(ready), 0);
             holder = fork();
             if (holder == 0) {
                 // Another program: an exclusive lock taken and kept, as a second copy of the game might.
                 ::close(ready[0]);
                 sqlite3* db = nullptr;
                 sqlite3_open((data / "prefs.sqlite").c_str(), &db);
                 const bool held =
                     sqlite3_exec(
                         db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
                 (void)!write(ready[1], held ? "held" : "fail", 4);
                 for (;;)
                     pause();
             }
             ::close(ready[1]);
             char buf[5] = {};
             ASSERT_EQ(read(ready[0], buf, 4), 4);
             ::close(ready[0]);
             ASSERT_EQ(std::string(buf), "held");
             // The fault is in place once a reader of our own is refused.
             bool busy = false;
             for (int i = 0; i < 100 && !busy; ++i) {
                 sqlite3* db = nullptr;
                 sqlite3_open((data / "prefs.sqlite").c_str(), &db);
                 busy =
                     sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) == SQLITE_BUSY;
                 sqlite3_close(db);
                 if (!busy) usleep(20000);
             }
             ASSERT_TRUE(busy);
         },
         [&holder](SmallDisk&, const fs::path&) {
             kill(holder, SIGKILL);
             waitpid(holder, nullptr, 0);
         }},
    };
    const ReachableProgram game;
    std::cout << "store fault table (good store: PlayerTotalCash 53000, CurrentLevel 3)\n";
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        SmallDisk disk;
        ASSERT_TRUE(disk.mounted());
        const fs::path data = disk.path() / "data";
        fs::create_directories(data);
        fs::permissions(data, fs::perms::all);
        const fs::path file = data / "prefs.sqlite";
        {
            LogCapture quiet;
            PreferenceStore s(file);
            s.setInt("PlayerTotalCash", 53000);
            s.setInt("CurrentLevel", 3);
            ASSERT_TRUE(s.flush());
        }
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                                  fs::perms::others_write);
        const std::string before = readFile(file);
        ASSERT_FALSE(before.empty());

        test::TempDir scripts;
        fs::permissions(scripts.path(), fs::perms::all);
        const fs::path during = scripts.path() / "during.script";
        const fs::path after = scripts.path() / "after.script";
        std::ofstream(during)
            << "expect-pref PlayerTotalCash " << (f.readableDuring ? "53000" : "absent")
            << "\nset-pref PlayerTotalCash 54000\nexpect-pref PlayerTotalCash 54000\nquit\n";
        std::ofstream(after) << "expect-pref PlayerTotalCash 53000\nexpect-pref CurrentLevel 3\nquit\n";
        const std::string user = f.asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        const std::string args = " --headless --seconds 1 --data-dir '" + data.string() + "' --script ";

        f.make(disk, data);
        const auto run =
            test::runCommand(user + "'" + game.program().string() + "'" + args + "'" + during.string() + "'");
        const std::string lines = storeLines(run);
        f.clear(disk, data);
        const bool intact = readFile(file) == before;
        std::vector<std::string> moved;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().find(".corrupt") != std::string::npos) moved.push_back(e.path());
        const auto next =
            test::runCommand(user + "'" + game.program().string() + "'" + args + "'" + after.string() + "'");

        std::cout << "- " << f.what << ": exit " << run.exitCode << "\n    " << lines
                  << "\n  file intact: " << (intact ? "yes" : "NO")
                  << "; loads afterwards: " << (next.exitCode == 0 ? "yes" : "NO") << "\n";
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(lines.find("E: Preference store " + file.string()), std::string::npos) << run.out;
        EXPECT_NE(lines.find("not saved"), std::string::npos) << run.out;  // the write says it failed
        EXPECT_TRUE(intact);
        EXPECT_TRUE(moved.empty());
        EXPECT_EQ(next.exitCode, 0) << next.out;
        EXPECT_EQ(storeLines(next), "") << next.out;
    }
}

// A purchase on a nearly full disk: with a little room left or none, the payment and the gun are
// kept together or lost together, never one without the other, and what failed stays pending for a
// flush once there is room.
TEST(PreferenceStoreFault, PurchaseOnANearlyFullDiskKeepsBothOrNeither) {
    if (SmallDisk probe; !probe.mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    int kept = 0, refused = 0;
    for (std::uintmax_t left : {0, 1024, 2048, 4096, 6144, 8192, 12288, 16384, 40960, 57344, 69632}) {
        SCOPED_TRACE(left);
        SmallDisk disk;
        ASSERT_TRUE(disk.mounted());
        const fs::path file = disk.path() / "prefs.sqlite";
        LogCapture quiet;
        PreferenceStore s(file);
        s.setInt("PlayerTotalCash", 10000);
        for (int level = 0; level < 20; ++level)
            s.setString("Level" + std::to_string(level) + "CompleteStatus", "Completed");
        ASSERT_TRUE(s.flush());
        disk.leave(left);
        {
            PreferenceStore::Transaction purchase(s);
            s.setInt("PlayerTotalCash", 7000);
            s.setString("SetGun0Status", "Unlocked");
            s.setInt("SelectedGun", 0);
        }
        const bool ok = quiet.lines().empty();
        (ok ? kept : refused)++;
        const auto onDisk = [&] {
            PreferenceStore reader(file);
            return std::pair(reader.getInt("PlayerTotalCash"), reader.getString("SetGun0Status"));
        };
        disk.unfill();
        EXPECT_EQ(onDisk(), ok ? std::pair(7000, std::string("Unlocked")) : std::pair(10000, std::string()));
        EXPECT_TRUE(s.flush());  // room again: whatever waited is written, all of it
        EXPECT_EQ(onDisk(), std::pair(7000, std::string("Unlocked")));
    }
    std::cout << "purchases on a nearly full disk: " << kept << " kept whole, " << refused
              << " refused whole\n";
    EXPECT_GT(refused, 0);  // the disk did run out for some
}

}  // namespace
}  // namespace fh
