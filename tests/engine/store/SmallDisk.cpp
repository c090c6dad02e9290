/*
 * Plays a disk of limited size by registering an SQLite VFS that wraps the system's. SQLite opens
 * a file through Open, which places a small header in front of the system's own file and installs
 * a method table. Calls then go through that table to the system's file, and only Write may
 * refuse, after comparing the folder's present use with the disk's size. The SmallDisk reaches
 * Write through the VFS's pAppData and the file header, so it must outlive each connection that
 * uses it.
 */
#include "tests/engine/store/SmallDisk.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace fs = std::filesystem;

// The VFS's file: ours first, the system VFS's own file right behind it.
struct SmallDiskFile {
    // Must stay the first member: SQLite only knows the sqlite3_file pointer, and Of casts it back
    // to the whole struct.
    sqlite3_file base;
    SmallDisk* disk;
    // The system's file starts where this struct ends, in the extra bytes that szOsFile asks
    // SQLite to allocate.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    static SmallDiskFile* Of(sqlite3_file* f) { return reinterpret_cast<SmallDiskFile*>(f); }
    static sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real(); }

    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_file* real = Real(f);
        sqlite3_int64 size = 0;
        if (int rc = real->pMethods->xFileSize(real, &size); rc != SQLITE_OK) return rc;
        const sqlite3_int64 end = offset + amount;
        SmallDisk* disk = Of(f)->disk;
        // Only growth counts: writing 4096 bytes at offset 4096 of a 6144-byte file needs 2048
        // more. A write that fills the disk exactly still passes. The private members are
        // reachable because SmallDisk names this struct a friend, so it cannot move into the
        // unnamed namespace.
        if (end > size && disk->used() + static_cast<std::uintmax_t>(end - size) > disk->size_) {
            ++disk->refused_;
            return SQLITE_FULL;
        }
        return real->pMethods->xWrite(real, data, amount, offset);
    }
};

namespace {

// Every method but the write passes straight to the system's file.
int Close(sqlite3_file* f) {
    sqlite3_file* real = SmallDiskFile::Real(f);
    // A file without methods was never opened, so there is nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return SmallDiskFile::Real(f)->pMethods->xRead(SmallDiskFile::Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return SmallDiskFile::Real(f)->pMethods->xTruncate(SmallDiskFile::Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return SmallDiskFile::Real(f)->pMethods->xSync(SmallDiskFile::Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return SmallDiskFile::Real(f)->pMethods->xFileSize(SmallDiskFile::Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return SmallDiskFile::Real(f)->pMethods->xLock(SmallDiskFile::Real(f), level); }
int Unlock(sqlite3_file* f, int level) {
    return SmallDiskFile::Real(f)->pMethods->xUnlock(SmallDiskFile::Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return SmallDiskFile::Real(f)->pMethods->xCheckReservedLock(SmallDiskFile::Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return SmallDiskFile::Real(f)->pMethods->xFileControl(SmallDiskFile::Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return SmallDiskFile::Real(f)->pMethods->xSectorSize(SmallDiskFile::Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
    return SmallDiskFile::Real(f)->pMethods->xDeviceCharacteristics(SmallDiskFile::Real(f));
}
// The shared index may grow without a check here, but its file in the folder still counts in
// used().
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return SmallDiskFile::Real(f)->pMethods->xShmMap(SmallDiskFile::Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return SmallDiskFile::Real(f)->pMethods->xShmLock(SmallDiskFile::Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { SmallDiskFile::Real(f)->pMethods->xShmBarrier(SmallDiskFile::Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return SmallDiskFile::Real(f)->pMethods->xShmUnmap(SmallDiskFile::Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return SmallDiskFile::Real(f)->pMethods->xFetch(SmallDiskFile::Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return SmallDiskFile::Real(f)->pMethods->xUnfetch(SmallDiskFile::Real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory methods and the Fetch pair are present. Entries
// are matched by position.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     SmallDiskFile::Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    // Null asks for the default VFS, which is still the system's because ours is registered as
    // non-default. Its xOpen must be given its own VFS, not ours.
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    auto* file = SmallDiskFile::Of(f);
    // SQLite closes a file after a failed open only if its methods are set, so they stay null
    // until the system's file has some.
    file->base.pMethods = nullptr;
    file->disk = static_cast<SmallDisk*>(vfs->pAppData);
    // Zeroed so that a system open that fails early leaves null methods, which the test below
    // relies on.
    std::memset(file->real(), 0, static_cast<size_t>(system->szOsFile));
    const int rc = system->xOpen(system, name, file->real(), flags, outFlags);
    if (file->real()->pMethods) file->base.pMethods = &kMethods;  // also on failure: SQLite closes what opened
    return rc;
}

}  // namespace

SmallDisk::SmallDisk(fs::path folder) : folder_(std::move(folder)), vfs_(new sqlite3_vfs) {
    // SQLite looks a VFS up by name, so a running number keeps several disks apart.
    static int count = 0;
    name_ = "small-disk-" + std::to_string(++count);
    // Starts with 1 GiB of room beyond the files already there, until LeaveRoom sets another
    // limit.
    size_ = used() + (std::uintmax_t{1} << 30);
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    *vfs_ = *system;  // the system's for everything but opening files
    vfs_->iVersion = std::min(vfs_->iVersion, 3);
    // Room for both parts of a file: our header and the system's file behind it.
    vfs_->szOsFile = static_cast<int>(sizeof(SmallDiskFile)) + system->szOsFile;
    // SQLite keeps this pointer, so name_ must not change while the VFS is registered.
    vfs_->zName = name_.c_str();
    vfs_->pAppData = this;
    vfs_->pNext = nullptr;
    vfs_->xOpen = Open;
    sqlite3_vfs_register(vfs_, 0);
}

SmallDisk::~SmallDisk() {
    // Unregister before deleting, since SQLite's list still points at the struct.
    sqlite3_vfs_unregister(vfs_);
    delete vfs_;
}

std::uintmax_t SmallDisk::used() const {
    std::uintmax_t total = 0;
    std::error_code ec;
    // Only files directly in the folder are counted. With the error code, a folder that cannot be
    // listed gives 0 instead of throwing.
    for (const auto& item : fs::directory_iterator(folder_, ec))
        if (item.is_regular_file(ec)) total += item.file_size(ec);
    return total;
}

std::uintmax_t SmallDisk::free() const {
    const std::uintmax_t taken = used();
    // The files can outgrow the size, for instance by writes through another VFS. The values are
    // unsigned, so 100 less 130 would wrap to a huge number; this gives 0.
    return size_ > taken ? size_ - taken : 0;
}

}  // namespace testsupport
