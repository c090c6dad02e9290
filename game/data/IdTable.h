#pragma once
// A look-up table from record id to record that keeps the order in which ids were first seen (the order
// of the file). Setting an id that is already present replaces that record in its place, so the last
// record of a duplicated id wins without moving.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/log/Log.h"

template <class T>
class IdTable {
public:
    /// `kind` names a record in log lines ("wave", "shield").
    explicit IdTable(const char* kind) : kind_(kind) {}

    /// table[id] = record.
    void Set(int id, const T& record) {
        auto [it, added] = index_.try_emplace(id, records_.size());
        if (added)
            records_.push_back(record);
        else
            records_[it->second] = record;
    }
    /// The record of `id`, or nullptr.
    const T* Find(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : &records_[it->second];
    }
    /// Like Find, but a missing id is logged (once per id): the caller skips the reference.
    const T* Get(int id) const {
        const T* found = Find(id);
        if (!found && reported_.insert(id).second) engine::LogError("game data: ", kind_, " ", id, " does not exist");
        return found;
    }
    bool Contains(int id) const { return index_.count(id) != 0; }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    void Clear() {
        records_.clear();
        index_.clear();
        reported_.clear();
    }
    const char* kind() const { return kind_; }
    /// The records in first-seen order.
    typename std::vector<T>::const_iterator begin() const { return records_.begin(); }
    typename std::vector<T>::const_iterator end() const { return records_.end(); }

private:
    const char* kind_;
    std::vector<T> records_;
    std::unordered_map<int, size_t> index_;
    mutable std::unordered_set<int> reported_;
};
