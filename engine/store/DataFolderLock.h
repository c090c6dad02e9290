#pragma once
// The data folder belongs to one copy of the program at a time. The copy that starts first takes an
// operating-system lock on a file in it (named by the program) and holds it to its end; the system lets go of it
// when the process ends, however it ends (a kill included), so no stale lock is ever left behind. Two copies
// on one folder would each play on and overwrite the other's progress key by key.
//
// The lock is the program's, not the store's: stores opened on one file within a process do not take it.
// In the browser build the page is the only program on its storage, and the lock does nothing.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result {
        Held,         ///< this copy has the folder
        Busy,         ///< another copy holds it
        Unavailable,  ///< the lock file can be neither made nor opened (a read-only folder): no lock is held
    };

    /// The lock file is `fileName` in the folder.
    explicit DataFolderLock(std::string fileName) : fileName_(std::move(fileName)) {}
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock on `folder` without waiting; on Busy and Unavailable `why` says what was found.
    Result Take(const std::filesystem::path& folder, std::string& why);
    /// Lets go of the lock (also done by the destructor and by the end of the process).
    void Release();
    /// The lock file in `folder`.
    std::filesystem::path FileIn(const std::filesystem::path& folder) const { return folder / fileName_; }

private:
    std::string fileName_;
    int fd_ = -1;
};

}  // namespace engine
