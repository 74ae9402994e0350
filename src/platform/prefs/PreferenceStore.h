// The key-value preference store: 32-bit integers and strings by key, kept in an SQLite file.
//
// Reads and writes work on memory; flush() commits every write since the last flush in one
// transaction, durable once it returns. A store made without a file keeps everything in memory.
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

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
    // Commits every write since the last flush; false (with an error line) when it could not, in
    // which case the writes stay pending for the next flush.
    bool flush();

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
    std::string lastError() const;

    std::map<std::string, Value> values_;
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
};

// The app's store: the one set with setPrefs, else an in-memory store made on first use.
PreferenceStore& prefsFor(App& app);
void setPrefs(App& app, std::unique_ptr<PreferenceStore> store);

}  // namespace fh
