#include "engine/store/DataFolderLock.h"

// The browser build has no other program on its storage to keep out.
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#define BULWARK_FOLDER_LOCK 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace engine {

namespace fs = std::filesystem;

DataFolderLock::~DataFolderLock() { Release(); }

#ifdef BULWARK_FOLDER_LOCK

DataFolderLock::Result DataFolderLock::Take(const fs::path& folder, std::string& why) {
    Release();
    const fs::path file = FileIn(folder);
    // flock needs no write access: a lock file that exists in a read-only folder still guards it.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    // flock, not fcntl: its lock belongs to this open file, so a second open in the same process is
    // refused as another copy would be, and nothing else the process closes lets go of it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            why = file.string() + " is held";
            return Result::Busy;
        }
        why = "cannot lock " + file.string() + ": " + std::strerror(error);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) close(fd_);  // closing the file lets go of its lock
    fd_ = -1;
}

#else

DataFolderLock::Result DataFolderLock::Take(const fs::path&, std::string&) { return Result::Held; }

void DataFolderLock::Release() {}

#endif

}  // namespace engine
