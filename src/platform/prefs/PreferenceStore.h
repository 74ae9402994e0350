// The key-value preference store: 32-bit integers and strings by key, kept in an SQLite file.
//
// Reads and writes work on memory; flush() commits every write since the last flush in one
// transaction, durable once it returns. Changes that belong together (a purchase, a level's result, a
// reward) are made inside one Transaction, so the file holds all of them or none. A store made without
// a file keeps everything in memory. Main thread only; nothing here waits for another program.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/core/Listeners.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fh {

class App;

class PreferenceStore {
public:
    PreferenceStore() = default;  // in memory only
    // Opens (or creates) the file. A file that SQLite finds damaged (not a database, corrupt, not a
    // store of ours) is moved aside to "<file>.corrupt-<n>" with an error line, and the store starts
    // empty. A file that cannot be used for now (permissions, a full or read-only disk, I/O errors,
    // another program holding it) stays in place: its preferences are read from a copy when it can be
    // read, and every flush tries the file again. An empty file or one with other tables in it is
    // said in one warning line.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();  // does not flush: unflushed writes are dropped
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key holding the other kind of value reads as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    // Tells `onChange` after each change of the value of `key` (a write, a delete, or the file read
    // again once it can be), while the returned Subscription lives: a reader that shows a value keeps
    // it current without reading it every frame. Writing the value the key already holds tells nothing.
    [[nodiscard]] Subscription watch(const std::string& key, std::function<void()> onChange);
    // Commits every write since the last flush; false (with an error line) when it could not, in
    // which case the writes stay pending for the next flush. Inside a Transaction it commits nothing:
    // the transaction's end does. A file another program holds is never waited for: the writes stay
    // pending, one warning says so, and retryPending() writes them once it is free.
    bool flush();

    // Groups the writes made while it lives: flushes asked for inside it wait, and its end commits
    // every change since the last flush in one SQLite transaction, so a kill, a full disk or a failed
    // write leaves the file with all of them or none. Transactions nest; the outermost end commits.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PreferenceStore& store_;
    };

    // Once a frame: when the last flush found the file held by another program, tries the pending
    // writes again (at most every kRetryEvery, without waiting).
    void retryPending();
    static constexpr std::chrono::milliseconds kRetryEvery{250};
    // The last flush of a run, with no frame after it: a file another program holds is waited for,
    // up to `wait`.
    bool flushBeforeExit(std::chrono::milliseconds wait);
    // Whether writes are pending because another program holds the file.
    bool held() const { return held_; }

    // A value of neither kind in the file (a real number, an integer beyond 32 bits, a blob): it reads
    // as absent, and the first read of it says so in one warning. A reader that repairs the key asks
    // here instead, names it in its own line, and writes the repaired value over it.
    struct OtherValue {
        std::string kind;  // "a real number", "an integer beyond 32 bits", "a blob"
        std::string text;  // SQLite's text of a number; the size of a blob
    };
    std::optional<OtherValue> otherValue(const std::string& key) const;

    // The stored text form of a key ("absent" when missing), for scripts and tests.
    std::string describe(const std::string& key) const;

    const std::filesystem::path& file() const { return file_; }
    // Where a bad file was moved at start, empty when it was sound.
    const std::filesystem::path& movedAside() const { return movedAside_; }

private:
    using Value = std::variant<int, std::string>;

    bool open(const std::filesystem::path& path);
    bool failed();
    bool damaged(const std::string& why);
    void detach(const std::string& why);
    bool loadCopy(std::string& why);
    bool reopen();
    void reportShape(bool wasEmpty);
    void close();
    bool load();
    void moveAside();
    bool exec(const char* sql);
    bool prepare(const char* sql, sqlite3_stmt*& out);
    bool commitPending();
    bool commit(bool report);
    void heldNow(bool report);
    bool busy() const;
    std::string lastError() const;
    void reportOther(const std::string& key) const;
    // Runs `change`, then tells the watchers of every key whose value it changed.
    template <class F>
    void changeWatched(F&& change);

    std::map<std::string, Listeners<>> watchers_;

    std::map<std::string, Value> values_;
    std::map<std::string, OtherValue> others_;
    mutable std::set<std::string> othersReported_;
    // Changes since the last flush: a value to write, or nullopt to delete the key.
    std::map<std::string, std::optional<Value>> pending_;
    bool pendingDeleteAll_ = false;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::string openError_;  // why open() refused the file, when SQLite did not say
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::string lastFailure_;   // why the last try to open the file again failed
    bool damagedFile_ = false;  // the last open() failed on a file that is damaged
    bool retry_ = false;        // not open: the next flush tries the file again
    bool unread_ = false;       // ... and nothing of it could be read
    bool dirSynced_ = false;
    bool busyFailure_ = false;  // the last try to open the file again found it held
    int depth_ = 0;             // open Transactions
    bool held_ = false;         // another program holds the file; writes wait for it
    std::chrono::steady_clock::time_point nextTry_{};
    int retryHook_ = -1;  // the app's frame hook that calls retryPending()

    friend void setPrefs(App& app, std::unique_ptr<PreferenceStore> store);
};

// The app's store: the one set with setPrefs (which has the app retry its held writes once a frame),
// else an in-memory store made on first use.
PreferenceStore& prefsFor(App& app);
void setPrefs(App& app, std::unique_ptr<PreferenceStore> store);

}  // namespace fh
