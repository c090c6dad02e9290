/*
 * Reads the bytes as a language table and aborts when a refusal gives no reason or an accepted
 * table holds an empty key.
 */
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/LanguageTable.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

int LanguageTable(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ::LanguageTable::Dictionary table;
    std::vector<std::string> problems;
    if (!::LanguageTable::Read(text, table, problems)) {
        Expect(!problems.empty(), "a table that cannot be read says why");
        return 0;
    }
    // A table with no entries passes, as there is no key to test.
    for (const auto& [key, shown] : table) Expect(!key.empty(), "a member with an empty name is skipped");
    return 0;
}

}  // namespace fuzz
