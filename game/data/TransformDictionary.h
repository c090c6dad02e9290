#pragma once
// The stored form of the item wallet: the keys and their amounts as two lists in the same order,
// written as the compact JSON text {"keys":[...],"values":[...]}.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ItemDictionary.h"

class TransformDictionary {
public:
    std::vector<std::string> keys;
    std::vector<int> values;

    TransformDictionary() = default;
    /// The lists of a wallet, in its order.
    explicit TransformDictionary(const ItemDictionary& dictionary);
    /// keys[i] -> values[i].
    ItemDictionary ToDictionary() const;
    /// The compact JSON text, e.g. {"keys":["Money"],"values":[5]}.
    std::string ToJson() const;
    /// Reads a stored text. False, with the reason in `why`, unless it is exactly an object with a list
    /// of distinct texts "keys" and a list of as many 32-bit whole numbers "values".
    static bool FromJson(std::string_view text, TransformDictionary& out, std::string& why);
};
