// The preference store on SQLite: one table of keys, each holding an INTEGER or a TEXT value.
//
// Durability: the file runs in WAL mode with synchronous=FULL, so a commit returns only after the
// write-ahead log has been fsynced; a crash or power loss right after flush() keeps the
// transaction, and the next open replays it. A crash before the commit leaves the last committed
// state, never a half-written one.
#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// fsync of a folder, so a file created in it survives a power loss too.
void syncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(file_, ec));
    const bool wasEmpty = existed && fs::is_regular_file(file_, ec) && fs::file_size(file_, ec) == 0 && !ec;
    if (open(file_)) {
        reportShape(wasEmpty);
        return;
    }
    const std::string why = lastError();
    const bool damaged = damagedFile_;
    close();
    values_.clear();
    others_.clear();
    const std::string name = "Preference store " + file_.string();
    if (!existed) {
        Log::error(name + " could not be created (" + why + "): keeping preferences in memory only");
        retry_ = true;
        return;
    }
    if (!damaged) {
        detach(why);
        return;
    }
    moveAside();
    if (movedAside_.empty()) {
        Log::error(name + " could not be read (" + why +
                   ") nor moved aside: keeping preferences in memory only");
        retry_ = true;
        return;
    }
    Log::error(name + " could not be read (" + why + "): moved aside to " + movedAside_.string() +
               ", starting with an empty store");
    if (!open(file_)) {
        const std::string again = lastError();
        close();
        values_.clear();
        others_.clear();
        Log::error(name + " could not be created (" + again + "): keeping preferences in memory only");
        retry_ = true;
    }
}

PreferenceStore::~PreferenceStore() {
    close();
}

// The file is sound as far as anyone can tell but cannot be used now (no permission, a full or
// read-only disk, an I/O error, another program holding it): it stays where it is, untouched. What it
// holds is read from a private copy when the file can be read at all, and the next flush tries the
// file again.
void PreferenceStore::detach(const std::string& why) {
    const std::string name = "Preference store " + file_.string();
    retry_ = true;
    std::string copyWhy;
    if (loadCopy(copyWhy)) {
        Log::error(name + " cannot be written (" + why +
                   "): the file is kept as it is and its preferences are used from a copy in memory; "
                   "changes are written to it once it can be written again");
        return;
    }
    unread_ = true;
    Log::error(name + " cannot be read (" + why +
               "): the file is kept as it is; preferences start empty in memory until it can be opened");
}

bool PreferenceStore::loadCopy(std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // /dev/shm keeps the copy in memory where there is one; it never reaches the store's own disk.
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    std::string tmpl = (base / "foresthunt-prefs-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        why = std::strerror(errno);
        return false;
    }
    const fs::path dir = tmpl;
    const fs::path copy = dir / "prefs.sqlite";
    bool ok = false;
    fs::copy_file(file_, copy, ec);
    if (!ec) {
        fs::path wal = file_;
        wal += "-wal";
        fs::path walCopy = copy;
        walCopy += "-wal";
        // A log that cannot be copied is left out: the copy then shows the last checkpoint.
        if (fs::is_regular_file(wal, ec)) fs::copy_file(wal, walCopy, ec);
        // The copies are ours to open, whatever the originals' permissions say.
        for (const fs::path& p : {copy, walCopy})
            fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        ok = open(copy);
        if (!ok) why = lastError();
    } else {
        why = ec.message();
    }
    close();
    if (!ok) {
        values_.clear();
        others_.clear();
    }
    fs::remove_all(dir, ec);
    return ok;
}

void PreferenceStore::reportShape(bool wasEmpty) {
    const std::string name = "Preference store " + file_.string();
    if (wasEmpty) {
        Log::warning(name + " was an empty file (0 bytes): a new store is made in it");
        return;
    }
    sqlite3_stmt* others = nullptr;
    if (!prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'prefs' ORDER BY name",
                 others))
        return;
    std::string names;
    while (sqlite3_step(others) == SQLITE_ROW)
        names += (names.empty() ? "" : ", ") +
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(others, 0)));
    sqlite3_finalize(others);
    if (!names.empty())
        Log::warning(name + " also holds other tables (" + names + "): they are left as they are");
}

bool PreferenceStore::reopen() {
    const std::string name = "Preference store " + file_.string();
    auto mine = std::move(values_);
    auto mineOther = std::move(others_);
    if (!open(file_)) {
        lastFailure_ = lastError();
        busyFailure_ = busy();
        close();
        values_ = std::move(mine);
        others_ = std::move(mineOther);
        return false;
    }
    // The file as it is now, with this run's changes over it: for the keys this run changed its values
    // win (the next commit writes them), and the file's other keys stay as they are.
    if (pendingDeleteAll_) {
        values_.clear();
        others_.clear();
    }
    for (const auto& [key, value] : pending_) {
        others_.erase(key);
        if (value)
            values_[key] = *value;
        else
            values_.erase(key);
    }
    const std::size_t changes = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
    if (unread_)
        Log::warning(name + " can be read again: its preferences are loaded, and this run's " +
                     std::to_string(changes) + " change(s) are written over them");
    else
        Log::info(name + " can be written again");
    unread_ = false;
    retry_ = false;
    busyFailure_ = false;
    return true;
}

bool PreferenceStore::open(const std::filesystem::path& path) {
    openError_.clear();
    damagedFile_ = false;
    // Random bytes are caught before SQLite sees the file: opening it could rewrite a log file beside
    // it that belongs to the damaged store.
    {
        std::ifstream in(path, std::ios::binary);
        char header[16] = {};
        if (in && in.read(header, sizeof header).gcount() > 0 &&
            (in.gcount() < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)) {
            openError_ = "file is not a database";
            damagedFile_ = true;
            return false;
        }
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) return failed();
    sqlite3_extended_result_codes(db_, 1);
    // No busy timeout: a file another program holds answers at once, and the writes wait in memory
    // for the frame hook's next try instead of the main thread waiting for the lock.
    // SQLite falls back to reading a file it may not write: that is a store that cannot save.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        openError_ = "the file is read-only";
        return false;
    }
    // Checks first, changes after, so a file that is refused leaves as it came.
    sqlite3_stmt* check = nullptr;
    if (!prepare("PRAGMA quick_check", check)) return failed();
    const int rc = sqlite3_step(check);
    const bool sound = rc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failed();
    if (!sound) return damaged("database disk image is malformed");
    sqlite3_stmt* probe = nullptr;
    if (!prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", probe))
        return failed();
    const bool hasTable = sqlite3_step(probe) == SQLITE_ROW && sqlite3_column_int(probe, 0) > 0;
    sqlite3_finalize(probe);
    if (hasTable) {
        // A table of that name with other columns is not a store of ours: it cannot be read as one.
        if (!prepare("SELECT key, value FROM prefs", probe)) {
            const int code = sqlite3_errcode(db_) & 0xff;
            return code == SQLITE_ERROR ? damaged(sqlite3_errmsg(db_)) : failed();
        }
        sqlite3_finalize(probe);
    }
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || (!hasTable && !exec(kSchema)))
        return failed();
    if (!prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                 upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", erase_) || !prepare("DELETE FROM prefs", eraseAll_))
        return failed();
    return load() || failed();
}

// SQLite's own verdict on a failure: only a file it calls damaged, and that the full integrity check
// confirms, is ever moved aside; anything else is a fault of the moment.
bool PreferenceStore::failed() {
    const int code = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
    if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) return false;
    const std::string why = sqlite3_errmsg(db_);
    sqlite3_stmt* check = nullptr;
    bool intact = false;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(check);
        intact = rc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    } else {
        const int again = sqlite3_errcode(db_) & 0xff;
        intact = again != SQLITE_CORRUPT && again != SQLITE_NOTADB;
    }
    if (!intact) damaged(why);
    return false;
}

bool PreferenceStore::damaged(const std::string& why) {
    openError_ = why;
    damagedFile_ = true;
    return false;
}

void PreferenceStore::close() {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PreferenceStore::load() {
    sqlite3_stmt* all = nullptr;
    if (!prepare("SELECT key, value FROM prefs", all)) return false;
    values_.clear();
    others_.clear();
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        const auto text = [&] {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                               static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
        };
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(all, 1);
                if (v < INT32_MIN || v > INT32_MAX)
                    others_[key] = {"an integer beyond 32 bits", text()};
                else
                    values_[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT:
                values_[key] = text();
                break;
            case SQLITE_FLOAT:
                others_[key] = {"a real number", text()};
                break;
            default:
                others_[key] = {"a blob", std::to_string(sqlite3_column_bytes(all, 1)) + " bytes"};
                break;
        }
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE;
}

void PreferenceStore::moveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return;
    for (int n = 1; n < 10000; ++n) {
        fs::path target = file_;
        target += ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(file_, target, ec);
        if (ec) return;
        movedAside_ = target;
        // The log and index files go with it, named so that SQLite would pair them again; left
        // behind, a stale log could be replayed into the new store.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            fs::path side = file_;
            side += suffix;
            if (!fs::exists(fs::symlink_status(side, ec))) continue;
            fs::path sideTarget = target;
            sideTarget += suffix;
            fs::rename(side, sideTarget, ec);
            if (ec) fs::remove(side, ec);  // never reattach it to a fresh store
        }
        syncFolder(file_.parent_path());
        return;
    }
}

bool PreferenceStore::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::prepare(const char* sql, sqlite3_stmt*& out) {
    return db_ && sqlite3_prepare_v2(db_, sql, -1, &out, nullptr) == SQLITE_OK;
}

std::string PreferenceStore::lastError() const {
    if (!openError_.empty()) return openError_;
    if (!db_) return "cannot open the file";
    std::string why = sqlite3_errmsg(db_);
    // What the system said, when SQLite's own words are as general as "disk I/O error".
    if (const int e = sqlite3_system_errno(db_); e != 0 && why.find(std::strerror(e)) == std::string::npos)
        why += ": " + std::string(std::strerror(e));
    return why;
}

void PreferenceStore::reportOther(const std::string& key) const {
    auto it = others_.find(key);
    if (it == others_.end() || !othersReported_.insert(key).second) return;
    Log::warning("Preference store: '" + quote(key) + "' holds " + it->second.kind + " (" +
                 quote(it->second.text) +
                 "), neither an integer nor text: read as absent until it is written again");
}

std::optional<PreferenceStore::OtherValue> PreferenceStore::otherValue(const std::string& key) const {
    auto it = others_.find(key);
    if (it == others_.end()) return std::nullopt;
    othersReported_.insert(key);  // the asker names it
    return it->second;
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) reportOther(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) reportOther(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

template <class F>
void PreferenceStore::changeWatched(F&& change) {
    std::vector<std::pair<std::string, std::optional<Value>>> before;
    for (const auto& [key, listeners] : watchers_)
        if (!listeners.empty()) {
            auto it = values_.find(key);
            before.emplace_back(key, it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
        }
    change();
    for (const auto& [key, old] : before) {
        auto it = values_.find(key);
        const std::optional<Value> now =
            it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
        if (now == old) continue;
        if (auto w = watchers_.find(key); w != watchers_.end()) w->second.notify();
    }
}

Subscription PreferenceStore::watch(const std::string& key, std::function<void()> onChange) {
    return watchers_[key].add(std::move(onChange));
}

void PreferenceStore::setInt(const std::string& key, int value) {
    changeWatched([&] {
        values_[key] = value;
        others_.erase(key);
        pending_[key] = Value(value);
    });
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    changeWatched([&] {
        values_[key] = value;
        others_.erase(key);
        pending_[key] = Value(value);
    });
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void PreferenceStore::deleteKey(const std::string& key) {
    changeWatched([&] {
        values_.erase(key);
        others_.erase(key);
        pending_[key] = std::nullopt;
    });
}

void PreferenceStore::deleteAll() {
    changeWatched([&] {
        values_.clear();
        others_.clear();
        pending_.clear();
        pendingDeleteAll_ = true;
    });
}

bool PreferenceStore::commitPending() {
    auto done = [](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    if (pendingDeleteAll_ && !done(eraseAll_)) return false;
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* s = value ? upsert_ : erase_;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* i = std::get_if<int>(&*value))
                sqlite3_bind_int(s, 2, *i);
            else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (!done(s)) return false;
    }
    return true;
}

// SQLite's answer when another connection holds a lock we need: not a fault of the file, only of
// the moment.
bool PreferenceStore::busy() const {
    const int code = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void PreferenceStore::heldNow(bool report) {
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
    if (held_ || !report) {
        held_ = true;
        return;
    }
    held_ = true;
    Log::warning("Preference store " + file_.string() + " is held by another program: not saved yet; " +
                 std::to_string(pending_.size() + (pendingDeleteAll_ ? 1 : 0)) +
                 " change(s) kept and written once it is free");
}

bool PreferenceStore::flush() {
    if (depth_ > 0) return true;  // the transaction's end commits
    return commit(true);
}

bool PreferenceStore::commit(bool report) {
    if (file_.empty()) {
        pending_.clear();
        pendingDeleteAll_ = false;
        return true;
    }
    if (pending_.empty() && !pendingDeleteAll_) return true;
    const std::string name = "Preference store " + file_.string();
    bool reopened = false;
    // The file read again brings its own values for the keys this run has not changed.
    if (!db_ && retry_) changeWatched([&] { reopened = reopen(); });
    if (!db_ && !reopened) {
        if (busyFailure_) {
            heldNow(report);
            return false;
        }
        if (report)
            Log::error(name + ": not saved, it still cannot be opened (" +
                       (lastFailure_.empty() ? std::string("not open") : lastFailure_) + "); " +
                       std::to_string(pending_.size() + (pendingDeleteAll_ ? 1 : 0)) +
                       " change(s) kept for the next try");
        return false;
    }
    if (!exec("BEGIN IMMEDIATE")) {
        if (busy()) {
            heldNow(report);
            return false;
        }
        if (report) Log::error(name + ": cannot begin a write (" + lastError() + ")");
        return false;
    }
    if (!commitPending() || !exec("COMMIT")) {
        const bool wasBusy = busy();
        const std::string why = lastError();
        exec("ROLLBACK");
        if (wasBusy) {
            heldNow(report);
            return false;
        }
        if (report) Log::error(name + ": write failed (" + why + ")");
        return false;
    }
    if (held_) {
        Log::info(name + " is free again: the " +
                  std::to_string(pending_.size() + (pendingDeleteAll_ ? 1 : 0)) +
                  " change(s) kept meanwhile are written");
        held_ = false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    if (!dirSynced_) {
        syncFolder(file_.parent_path());  // the store and its log may be new files
        dirSynced_ = true;
    }
    return true;
}

void PreferenceStore::retryPending() {
    if (!held_ || depth_ > 0 || std::chrono::steady_clock::now() < nextTry_) return;
    commit(false);
}

bool PreferenceStore::flushBeforeExit(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (commit(!held_)) return true;
        if (!held_ || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (held_)
        Log::error("Preference store " + file_.string() + ": not saved, another program still holds it; " +
                   std::to_string(pending_.size() + (pendingDeleteAll_ ? 1 : 0)) + " change(s) lost");
    return false;
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) {
    ++store_.depth_;
}

PreferenceStore::Transaction::~Transaction() {
    if (--store_.depth_ != 0) return;
    try {
        store_.flush();
    } catch (...) {
        // Out of memory mid-commit: the writes are still pending; the frame hook tries them again.
        store_.held_ = true;
        store_.nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
    }
}

std::string PreferenceStore::describe(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        auto other = others_.find(key);
        return other == others_.end() ? "absent" : other->second.text;
    }
    if (std::holds_alternative<int>(it->second)) return std::to_string(std::get<int>(it->second));
    return std::get<std::string>(it->second);
}

PreferenceStore& prefsFor(App& app) {
    if (auto* p = app.findService<PreferenceStore>()) return *p;
    return app.setService<PreferenceStore>(std::make_shared<PreferenceStore>());
}

void setPrefs(App& app, std::unique_ptr<PreferenceStore> store) {
    if (auto* old = app.findService<PreferenceStore>(); old && old->retryHook_ >= 0)
        app.removeStageHook(old->retryHook_);
    PreferenceStore& now =
        app.setService<PreferenceStore>(std::shared_ptr<PreferenceStore>(std::move(store)));
    if (now.file().empty()) return;
    now.retryHook_ = app.addStageHook(FrameStage::EndOfFrame, [&app] { prefsFor(app).retryPending(); });
}

}  // namespace fh
