#pragma once
// The stored form of the item wallet: the keys and their amounts as two lists in the same order,
// written as the compact JSON text {"keys":[...],"values":[...]}.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class TransformDictionary {
public:
    std::vector<std::string> keys;
    std::vector<int> values;

    TransformDictionary() = default;
    /// The lists of a wallet, in its order.
    explicit TransformDictionary(const std::map<std::string, int>& dictionary);
    /// keys[i] -> values[i].
    std::map<std::string, int> ToDictionary() const;
    /// The compact JSON text, e.g. {"keys":["Money"],"values":[5]}.
    std::string ToJson() const;
    /// Reads a stored text. False, with the reason in `why`, unless it is exactly an object with a list
    /// of distinct texts "keys" and a list of as many 32-bit whole numbers "values".
    static bool FromJson(std::string_view text, TransformDictionary& out, std::string& why);
};
