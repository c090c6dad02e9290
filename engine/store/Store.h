#pragma once
// The game's persistent key-value store (settings, progress, best scores) on a
// SQLite file. Reads come from an in-memory copy; every write is committed at
// once, so a crash loses nothing that was set. Single-threaded: use it from
// the game loop only.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
public:
    /// Opens (or creates) "store.db" in `folder`; a damaged file is set aside and a fresh store started.
    static std::unique_ptr<Store> Open(const std::filesystem::path& folder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The int stored under `key`; `def` when absent or stored with another type.
    int GetInt(std::string_view key, int def = 0) const;
    /// The float stored under `key`; `def` when absent or stored with another type (ints are not converted).
    float GetFloat(std::string_view key, float def = 0.f) const;
    /// The text stored under `key`; `def` when absent or stored with another type.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    /// Stores an int under `key`, replacing any value of any type.
    void SetInt(std::string_view key, int v);
    /// Stores a float under `key`, replacing any value of any type.
    void SetFloat(std::string_view key, float v);
    /// Stores a text under `key`, replacing any value of any type.
    void SetString(std::string_view key, std::string_view v);
    /// True when `key` holds a value (of any type, even a damaged one).
    bool HasKey(std::string_view key) const;
    /// Removes `key`; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Removes every key (onWrite is called with null for each one that was there).
    void DeleteAll();
    /// Makes sure everything written is on disk (WAL checkpoint). Writes are already committed one by one.
    void Flush();
    /// Called after every successful write with (key, value as JSON: number or string, or null for delete).
    std::function<void(std::string_view key, const nlohmann::json& value)> onWrite;
    /// How many writes have reached the file so far; a change tells a caller (the browser page, which must
    /// copy its files to lasting storage itself) that there is something new to keep.
    unsigned long long writeCount() const { return writeCount_; }
    /// The database file ("store.db" in the folder given to Open).
    const std::filesystem::path& file() const { return file_; }

private:
    // monostate marks a row whose stored value could not be read back (edited or damaged file); for the
    // others, index() - 1 is the row's kind column (0 int, 1 float, 2 text).
    using Value = std::variant<std::monostate, int, float, std::string>;
    struct Entry {
        Value value;
        mutable bool warned = false;  // a wrong-type read warns once per key, not every frame
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    enum class Outcome { Ok, Damaged, Failed };

    explicit Store(std::filesystem::path file);
    Outcome Connect(std::string& why);
    void Disconnect();
    void KeepJournal(bool keep);
    Outcome Fail(std::string& why) const;
    Outcome Check(std::string& why, bool& present);
    Outcome Prepare(bool present, std::string& why);
    Outcome Load(std::string& why);
    const Value* Find(std::string_view key, size_t wantedIndex) const;
    void Set(std::string_view key, Value value);
    bool Run(sqlite3_stmt* statement, std::string_view key);
    void Notify(std::string_view key, const Value& value) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> cache_;
    bool writeFailing_ = false;  // only the first of a run of failed writes is logged
    unsigned long long writeCount_ = 0;
};

}  // namespace engine
