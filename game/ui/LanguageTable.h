#pragma once
// Reads a language table: one JSON object whose members map a lookup key to the text shown.
//
//   {"LEVEL ": "关卡 ", "A\nB": "..."}
//
// Member names are kept exactly as written between their quotes: escape sequences in a name are not
// decoded, so a key whose text holds a line break is written (and looked up) as backslash and n. Member
// values are decoded as JSON strings. A member with an empty name is skipped; a member whose value is not
// a text is skipped and reported.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LanguageTable {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    LanguageTable() = delete;
    /// Fills `out` (cleared first) from `json`. False, with the reason in `problems`, for text that is not one
    /// JSON object; members skipped for a non-text value are reported in `problems` too, the rest is kept.
    static bool Read(std::string_view json, Dictionary& out, std::vector<std::string>& problems);
};
