#pragma once
// A disk of a set size under a store's folder, played through SQLite's VFS: a write that would make the files
// in the folder take more than the disk holds fails as on a full disk (SQLITE_FULL); a file cut short or
// deleted gives its room back, as a real file system does. Writes that stay inside a file's present size
// still succeed, as they do on a full disk.
#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3_vfs;

namespace testsupport {

class SmallDisk {
public:
    /// A disk with room to spare for the files in `folder`; its VFS is registered under name().
    explicit SmallDisk(std::filesystem::path folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& name() const { return name_; }
    /// What the files in the folder take now.
    std::uintmax_t used() const;
    /// Room left beyond what the files take.
    std::uintmax_t free() const;
    /// Leaves `bytes` of room beyond what the files take now (0: the disk is full).
    void LeaveRoom(std::uintmax_t bytes) { size_ = used() + bytes; }
    /// Writes refused for want of room so far.
    int refused() const { return refused_; }

private:
    friend struct SmallDiskFile;
    std::filesystem::path folder_;
    std::string name_;
    std::uintmax_t size_;
    int refused_ = 0;
    sqlite3_vfs* vfs_;
};

}  // namespace testsupport
