#include "engine/store/StoreAside.h"

#include <ctime>
#include <string_view>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file names a set-aside store shares with its journal files, so that the
// sqlite3 shell opens the copy together with whatever it had not checkpointed.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool AnyExists(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec)) return true;
    for (const char* suffix : kJournalSuffixes)
        if (fs::exists(WithSuffix(file, suffix), ec)) return true;
    return false;
}

}  // namespace

bool SetStoreAside(const fs::path& file, fs::path& aside, std::string& why) {
    fs::path base = WithSuffix(file, ".corrupt-" + TimeStamp());
    aside = base;
    for (int n = 2; AnyExists(aside); ++n) aside = WithSuffix(base, "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        why = "cannot rename it: " + ec.message();
        return false;
    }
    // A journal left beside the new empty store would be replayed into it, so failing to move one is fatal.
    for (const char* suffix : kJournalSuffixes) {
        fs::path journal = WithSuffix(file, suffix);
        if (!fs::exists(journal, ec)) continue;
        fs::rename(journal, WithSuffix(aside, suffix), ec);
        if (ec) {
            why = "cannot rename " + journal.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace engine
