// The preference store on SQLite: one table of keys, each holding an INTEGER or a TEXT value.
//
// Durability: the file runs in WAL mode with synchronous=FULL, so a commit returns only after the
// write-ahead log has been fsynced; a crash or power loss right after flush() keeps the
// transaction, and the next open replays it. A crash before the commit leaves the last committed
// state, never a half-written one.
#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/core/App.h"
#include "platform/core/Log.h"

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
    if (open()) return;
    const std::string why = lastError();
    const int code = db_ && openError_.empty() ? (sqlite3_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
    close();
    values_.clear();
    const std::string name = "Preference store " + file_.string();
    auto memoryOnly = [&](const std::string& reason) {
        Log::error(name + " " + reason + ": keeping preferences in memory only");
        unavailableReported_ = true;
    };
    // Another process holding the file is no sign of damage: leave the file alone.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        memoryOnly("is in use (" + why + ")");
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
        memoryOnly("could not be created (" + why + ")");
        return;
    }
    moveAside();
    if (movedAside_.empty()) {
        memoryOnly("could not be read (" + why + ") nor moved aside");
        return;
    }
    Log::error(name + " could not be read (" + why + "): moved aside to " + movedAside_.string() +
               ", starting with an empty store");
    if (!open()) {
        const std::string again = lastError();
        close();
        values_.clear();
        memoryOnly("could not be created (" + again + ")");
    }
}

PreferenceStore::~PreferenceStore() {
    close();
}

bool PreferenceStore::open() {
    openError_.clear();
    // Random bytes are caught before SQLite sees the file: opening it could rewrite a log file beside
    // it that belongs to the damaged store.
    {
        std::ifstream in(file_, std::ios::binary);
        char header[16] = {};
        if (in && in.read(header, sizeof header).gcount() > 0 &&
            (in.gcount() < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)) {
            openError_ = "file is not a database";
            return false;
        }
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Checks first, changes after, so a file that is refused leaves as it came.
    sqlite3_stmt* check = nullptr;
    if (!prepare("PRAGMA quick_check", check)) return false;
    const bool sound = sqlite3_step(check) == SQLITE_ROW && sqlite3_column_text(check, 0) &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!sound) {
        openError_ = "database disk image is malformed";
        return false;
    }
    sqlite3_stmt* probe = nullptr;
    if (!prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", probe))
        return false;
    const bool hasTable = sqlite3_step(probe) == SQLITE_ROW && sqlite3_column_int(probe, 0) > 0;
    sqlite3_finalize(probe);
    if (hasTable) {
        if (!prepare("SELECT key, value FROM prefs", probe)) return false;
        sqlite3_finalize(probe);
    }
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || (!hasTable && !exec(kSchema)))
        return false;
    if (!prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                 upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", erase_) || !prepare("DELETE FROM prefs", eraseAll_))
        return false;
    return load();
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
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(all, 1);
                if (v < INT32_MIN || v > INT32_MAX) {
                    Log::warning("Preference store: '" + key + "' holds an integer out of range; ignored");
                    continue;
                }
                values_[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT:
                values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                                           static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
                break;
            default:
                Log::warning("Preference store: '" + key + "' holds neither an integer nor text; ignored");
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
    return db_ ? sqlite3_errmsg(db_) : "cannot open the file";
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

void PreferenceStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void PreferenceStore::deleteKey(const std::string& key) {
    values_.erase(key);
    pending_[key] = std::nullopt;
}

void PreferenceStore::deleteAll() {
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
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

bool PreferenceStore::flush() {
    if (file_.empty()) {
        pending_.clear();
        pendingDeleteAll_ = false;
        return true;
    }
    if (!db_) {
        if (!unavailableReported_) Log::error("Preference store " + file_.string() + " is not open");
        unavailableReported_ = true;
        return false;
    }
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (!exec("BEGIN IMMEDIATE")) {
        Log::error("Preference store " + file_.string() + ": cannot begin a write (" + lastError() + ")");
        return false;
    }
    if (!commitPending() || !exec("COMMIT")) {
        Log::error("Preference store " + file_.string() + ": write failed (" + lastError() + ")");
        exec("ROLLBACK");
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    if (!dirSynced_) {
        syncFolder(file_.parent_path());  // the store and its log may be new files
        dirSynced_ = true;
    }
    return true;
}

std::string PreferenceStore::describe(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "absent";
    if (std::holds_alternative<int>(it->second)) return std::to_string(std::get<int>(it->second));
    return std::get<std::string>(it->second);
}

PreferenceStore& prefsFor(App& app) {
    if (auto* p = app.findService<PreferenceStore>()) return *p;
    return app.setService<PreferenceStore>(std::make_shared<PreferenceStore>());
}

void setPrefs(App& app, std::unique_ptr<PreferenceStore> store) {
    app.setService<PreferenceStore>(std::shared_ptr<PreferenceStore>(std::move(store)));
}

}  // namespace fh
