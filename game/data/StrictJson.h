#pragma once
// Parses the JSON texts the game reads (the game data, the stored wallet) more strictly than the JSON library
// does on its own: a NUL byte ends its input, so a valid text followed by a NUL and garbage would be taken
// whole, and of a key given twice in one object the last would silently win.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class StrictJson {
public:
    StrictJson() = delete;
    /// Parses `text` into `out`. False, with one problem "does not parse: ...", when the text is not JSON (a NUL
    /// byte anywhere included). Otherwise true, with one problem for each key that an object repeats
    /// ("levels[2].id: given more than once"), the first kListedRepeats of them, then one line with the count
    /// of the rest; a path over 200 characters shows its two ends. `out` then holds the last of each.
    /// The work a parse did, for tests that hold it to the text's size: the characters of the JSON paths
    /// it built while looking for repeated keys.
    /// The repeated keys listed one by one.
    static constexpr size_t kListedRepeats = 20;
    struct Work {
        size_t pathChars = 0;
    };
    static bool Parse(std::string_view text, nlohmann::json& out, std::vector<std::string>& problems,
                      Work* work = nullptr);
};
