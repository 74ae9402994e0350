// A store file made by the store, then rows added by plain SQL: values in forms the store never
// writes, as another program or an older build might leave them.
#pragma once

#include <sqlite3.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh::test {

// `sql` inserts the rows ("INSERT INTO prefs VALUES(...)"); false when it could not.
inline bool storeWithRawRows(const std::filesystem::path& file, const char* sql) {
    {
        LogCapture quiet;
        PreferenceStore made(file);
        made.setInt("keep", 1);
        if (!made.flush()) return false;
    }
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace fh::test
