#pragma once
// Private to engine/store: the SQLite file behind a Store (one connection, its statements and its
// transactions). SQLite itself stays in StoreFile.cpp.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/Store.h"

namespace engine {

// monostate marks a row whose stored value could not be read back (edited or damaged file); for the
// others, index() - 1 is the row's kind column (0 int, 1 float, 2 text).
using StoreValue = std::variant<std::monostate, int, float, std::string>;
using StoreRows = std::vector<std::pair<std::string, StoreValue>>;

class StoreFile {
public:
    enum class Outcome { Ok, Damaged, Failed };
    // Refused: this write can never succeed (a key or text beyond the length limit); Failed: it may later.
    enum class Write { Ok, Failed, Refused };

    StoreFile(std::filesystem::path file, const StoreOptions& options);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    /// Opens (or creates) the file and reads every row into `rows`, waiting up to `wait` for a lock another
    /// program holds. A file that can be read but not written (a read-only folder or file) is opened
    /// read-only. Damaged: the file is not a store (or not ours); it is left exactly as it was found. On
    /// anything but Ok the connection is closed.
    Outcome Open(StoreRows& rows, std::string& why, std::chrono::milliseconds wait);
    void Close();
    bool open() const;
    /// True when the connection cannot write (the file is write-protected).
    bool readOnly() const;
    /// True when the last Open read the main file alone: its journal, which may hold later writes, could not
    /// be read (a read-only folder without the journal's index).
    bool partial() const { return partial_; }

    /// BEGIN IMMEDIATE: takes the write lock (waiting up to the busy timeout for another program).
    bool Begin(std::string& why);
    bool Commit(std::string& why);
    void Rollback();
    Write Put(std::string_view key, const StoreValue& value, std::string& why);
    Write Remove(std::string_view key, std::string& why);
    Write Clear(std::string& why);
    /// Moves the journal into the main file.
    bool Checkpoint(std::string& why);
    /// True when the last failure was for want of room on the disk.
    bool full() const;

private:
    // How a connection opens the file: as usual, read-only, or read-only with the file taken as unchanging
    // (the only way SQLite reads a journalled file whose folder does not let it make the journal's index).
    enum class Mode { ReadWrite, ReadOnly, Immutable };

    Outcome Fail(std::string& why);
    Outcome Connect(Mode mode, StoreRows& rows, std::string& why, std::chrono::milliseconds wait);
    bool JournalHoldsWrites() const;
    /// Sets how long a statement waits for another connection's lock.
    bool Wait(std::chrono::milliseconds wait);
    void KeepJournal(bool keep);
    Outcome Check(std::string& why, bool& present);
    Outcome Load(StoreRows& rows, std::string& why);
    Outcome Prepare(bool present, std::string& why);

    std::filesystem::path file_;
    StoreOptions options_;
    int lastError_ = 0;  // the primary result code of the last failure
    bool partial_ = false;
    struct Sql;  // the connection and its prepared statements
    std::unique_ptr<Sql> sql_;
};

}  // namespace engine
