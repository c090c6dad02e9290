#pragma once
// Private to engine/store: the SQLite file behind a Store (one connection, its statements and its
// transactions). Never include it from a public header: Store.h stays free of SQLite.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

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

    /// Opens (or creates) the file and reads every row into `rows`. Damaged: the file is not a store
    /// (or not ours); it is left exactly as it was found. On anything but Ok the connection is closed.
    Outcome Open(StoreRows& rows, std::string& why);
    void Close();
    bool open() const { return db_ != nullptr; }
    /// True when the connection cannot write (the file is write-protected).
    bool readOnly() const;

    /// BEGIN IMMEDIATE: takes the write lock (waiting up to the busy timeout for another program).
    bool Begin(std::string& why);
    bool Commit(std::string& why);
    void Rollback();
    Write Put(std::string_view key, const StoreValue& value, std::string& why);
    Write Remove(std::string_view key, std::string& why);
    Write Clear(std::string& why);
    /// Moves the journal into the main file.
    bool Checkpoint(std::string& why);

private:
    Outcome Fail(std::string& why) const;
    Outcome Connect(StoreRows& rows, std::string& why);
    void KeepJournal(bool keep);
    Outcome Check(std::string& why, bool& present);
    Outcome Load(StoreRows& rows, std::string& why);
    Outcome Prepare(bool present, std::string& why);
    Write Run(sqlite3_stmt* statement, std::string& why);
    bool Exec(sqlite3_stmt* statement, std::string& why);

    std::filesystem::path file_;
    StoreOptions options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
