#pragma once
// A dictionary of dictionaries: key1 -> (key2 -> value). Indexing by key1 creates the inner dictionary
// when there is none. Kept for tools; the game itself does not use it.
#include <unordered_map>

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::unordered_map<K1, std::unordered_map<K2, V>> {
public:
    /// True when an inner dictionary for key1 exists and holds key2.
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto inner = this->find(key1);
        return inner != this->end() && inner->second.count(key2) != 0;
    }
};
