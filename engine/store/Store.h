#pragma once
// The game's persistent key-value store (settings, progress, best scores) on a
// SQLite file. Reads come from an in-memory copy; every write is committed at
// once, so a crash loses nothing that was set. Writes that belong together go in
// one Batch and reach the file together or not at all.
//
// The game plays on when the file cannot be opened or written (a read-only or
// full disk, a folder where the file should be, another program holding it): the
// values are kept for the session, it is logged once, and whatever the file lags
// behind is written again with the next write that gets through and on Flush,
// which also tries to open the file again.
//
// Nothing is ever written over values the session has not read. A file that
// could not be read at Open (another program held it locked) is left alone: the
// session plays on its own values without saving until the caller adopts the
// file's values with AdoptStored, at a moment when it can take new values (a
// level start); a file that turns out empty on Flush takes the session's. A file
// that can be read but not written is read and played from.
//
// Single-threaded: use it from the game loop only. Two stores may share one
// file; each waits a moment for the other's write.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

struct StoreOptions {
    /// How long Open waits for another program that holds the file's lock before it plays without it.
    std::chrono::milliseconds openTimeout{5000};
    /// How long a write (or a later attempt to open the file) waits for another program's lock.
    std::chrono::milliseconds busyTimeout{1000};
    /// The longest key or text the file takes (bytes); a longer one is kept for the session only.
    int maxBytes = 1000000000;
    /// The room left on the disk that holds `folder`, in bytes; empty: asked of the file system. After
    /// writes failed on a full disk, writing counts as working again only once there is room.
    std::function<std::uintmax_t(const std::filesystem::path& folder)> freeSpace;
    /// The name of a registered SQLite VFS to reach the disk through; empty: the system's. Tests give one
    /// that plays a disk with faults.
    std::string vfs;
};

class Store {
public:
    /// Opens (or creates) "store.db" in `folder`; a damaged file is set aside and a fresh store started.
    /// Never null: when the file cannot be opened the store keeps its values in memory until it can.
    static std::unique_ptr<Store> Open(const std::filesystem::path& folder, const StoreOptions& options = {});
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
    /// Makes sure everything written is on disk: opens the file again if it could not be opened, writes
    /// what it lags behind, and checkpoints the journal. Inside a Batch it waits for the batch's end.
    void Flush();
    /// True when the file is open and holds every value set (nothing waits to be written again).
    bool saving() const;
    /// True when the session's values are the file's as read (and changed since): false while the file has
    /// not been read (it could not be opened at Open) or was read only in part. Nothing is written then.
    bool read() const;
    /// When the session has not read the file: reads it now and, if it holds values, they replace the
    /// session's and saving starts (true). A file that turns out empty takes the session's values instead.
    /// False when there was nothing to adopt or the file still cannot be read.
    bool AdoptStored();
    /// Called once each write has reached the file, with (key, value as JSON: number or string, or null for
    /// delete). A write that had to wait is reported when it gets through.
    std::function<void(std::string_view key, const nlohmann::json& value)> onWrite;
    /// Called for each write a transaction carries, just before it commits (the game traces them there: a
    /// trace read after a kill then holds every write the file holds). A transaction that fails to commit
    /// announces nothing more; its writes are announced again with the transaction that gets them through.
    std::function<void(std::string_view key, const nlohmann::json& value)> onCommitting;
    /// Called once just before each transaction commits, after onCommitting (the game flushes its trace there,
    /// so that what led to every write the file holds is on disk first).
    std::function<void()> beforeCommit;
    /// How many writes have reached the file so far; a change tells a caller (the browser page, which must
    /// copy its files to lasting storage itself) that there is something new to keep.
    unsigned long long writeCount() const;
    /// The database file ("store.db" in the folder given to Open).
    const std::filesystem::path& file() const;

    /// Groups the writes made during its life into one transaction: they reach the file together or, if
    /// any of them fails, none does (and all are written again later, still together). Batches nest; the
    /// outermost one commits. Reads see the new values at once. A null store makes a batch that does nothing.
    class Batch {
    public:
        explicit Batch(Store* store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Store* store_;
    };

private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
