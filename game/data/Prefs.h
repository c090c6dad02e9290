#pragma once
// Reads and writes the persistent store through the keys of StoredKeys, so that every reader of a key
// gets the same default. The store is the running world's; without one, reads give the defaults and
// writes are dropped (logged once).
#include <string>
#include <string_view>

#include "engine/store/Store.h"
#include "game/data/StoredKey.h"

class Prefs {
public:
    Prefs() = delete;

    /// The stored value, or the key's default when absent.
    static int Get(const IntKey& key);
    static float Get(const FloatKey& key);
    static std::string Get(const TextKey& key);
    /// The stored value of prefix + suffix, or the family's default.
    static int Get(const IntKeyFamily& family, std::string_view suffix);
    /// The stored value, or `def` for a reader that needs another default than the table's.
    static std::string GetOr(const TextKey& key, std::string_view def);

    static void Set(const IntKey& key, int value);
    static void Set(const FloatKey& key, float value);
    static void Set(const TextKey& key, std::string_view value);
    static void Set(const IntKeyFamily& family, std::string_view suffix, int value);
    /// Stores the value plus `delta` (saturating at the int range).
    static void Add(const IntKey& key, int delta);

    /// True when the store holds the key (of any type).
    static bool Has(std::string_view name);
    /// Makes sure everything written is on disk.
    static void Flush();
    /// The running world's store, or nullptr.
    static engine::Store* store();

    /// Keeps the keys written during its life together: they reach the disk in one transaction or not at all
    /// (the wallet with the coins, the revive keys). Without a store it does nothing.
    class Batch {
    public:
        Batch() : batch_(store()) {}

    private:
        engine::Store::Batch batch_;
    };
};
