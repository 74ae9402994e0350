// A SQLite file system for tests that fails reads or writes on command: the default one underneath,
// with every read or write of a database, log or index file answered by an I/O error while the switch
// is on. Installed as the default while it lives.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace fh::test {

// Stands between SQLite and the file system that was the default when the object was made. SQLite
// calls open for each file it needs; that opens the underlying file and hands back a method table
// whose entries forward to it, with reads, writes and syncs checking the static switches first.
// The files opened through one object share the table held in that object, which open refills each
// time. Connections made through it must therefore be closed before the object is destroyed.
class FaultyVfs {
public:
    // Looked up at each call, so flipping a switch also affects files that are already open.
    static inline bool failReads = false;
    static inline bool failWrites = false;

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty";
        // SQLite allocates this many bytes per open file: room for File and, behind it, whatever
        // the underlying file system needs for its own.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        // Lets the static open find its way back to this object.
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        // The 1 makes it the default, so a plain sqlite3_open that names no file system goes
        // through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        // The switches are static and outlive the object; left on, they would fail the next one's
        // files too.
        failReads = failWrites = false;
        sqlite3_vfs_unregister(&vfs_);
        // Registering again with 1 restores the default; unregistering alone leaves that choice to
        // SQLite.
        sqlite3_vfs_register(real_, 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

private:
    // base must stay the first member, since SQLite's sqlite3_file pointer is cast to File and
    // back.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // right after this struct, in the same allocation
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || !f->real->pMethods) {
            // A null method table tells SQLite that there is nothing to close.
            f->base.pMethods = nullptr;
            return rc;
        }
        // Copying the whole table keeps the underlying iVersion, which tells SQLite which of the
        // later methods it may call.
        self->methods_ = *f->real->pMethods;
        self->methods_.xClose = [](sqlite3_file* x) { return real(x)->pMethods->xClose(real(x)); };
        self->methods_.xRead = [](sqlite3_file* x, void* buf, int n, sqlite3_int64 at) {
            if (failReads) return SQLITE_IOERR_READ;
            return real(x)->pMethods->xRead(real(x), buf, n, at);
        };
        self->methods_.xWrite = [](sqlite3_file* x, const void* buf, int n, sqlite3_int64 at) {
            if (failWrites) return SQLITE_IOERR_WRITE;
            return real(x)->pMethods->xWrite(real(x), buf, n, at);
        };
        self->methods_.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
            return real(x)->pMethods->xTruncate(real(x), size);
        };
        self->methods_.xSync = [](sqlite3_file* x, int syncFlags) {
            // Syncs share the write switch.
            if (failWrites) return SQLITE_IOERR_FSYNC;
            return real(x)->pMethods->xSync(real(x), syncFlags);
        };
        self->methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* size) {
            return real(x)->pMethods->xFileSize(real(x), size);
        };
        self->methods_.xLock = [](sqlite3_file* x, int l) { return real(x)->pMethods->xLock(real(x), l); };
        self->methods_.xUnlock = [](sqlite3_file* x, int l) {
            return real(x)->pMethods->xUnlock(real(x), l);
        };
        self->methods_.xCheckReservedLock = [](sqlite3_file* x, int* out) {
            return real(x)->pMethods->xCheckReservedLock(real(x), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* x, int op, void* arg) {
            return real(x)->pMethods->xFileControl(real(x), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* x) { return real(x)->pMethods->xSectorSize(real(x)); };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
            return real(x)->pMethods->xDeviceCharacteristics(real(x));
        };
        self->methods_.xShmMap = [](sqlite3_file* x, int page, int size, int extend, void volatile** out) {
            return real(x)->pMethods->xShmMap(real(x), page, size, extend, out);
        };
        self->methods_.xShmLock = [](sqlite3_file* x, int offset, int n, int lockFlags) {
            return real(x)->pMethods->xShmLock(real(x), offset, n, lockFlags);
        };
        self->methods_.xShmBarrier = [](sqlite3_file* x) { real(x)->pMethods->xShmBarrier(real(x)); };
        self->methods_.xShmUnmap = [](sqlite3_file* x, int del) {
            return real(x)->pMethods->xShmUnmap(real(x), del);
        };
        self->methods_.xFetch = [](sqlite3_file* x, sqlite3_int64 at, int n, void** out) {
            // Mapped pages would otherwise be read without meeting the switch.
            if (failReads) {
                *out = nullptr;  // no memory map: every read goes through xRead
                return SQLITE_OK;
            }
            return real(x)->pMethods->xFetch(real(x), at, n, out);
        };
        self->methods_.xUnfetch = [](sqlite3_file* x, sqlite3_int64 at, void* p) {
            return real(x)->pMethods->xUnfetch(real(x), at, p);
        };
        f->base.pMethods = &self->methods_;
        return rc;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_{};
};

}  // namespace fh::test
