#include "game/ui/L.h"

#include <vector>

#include "engine/log/Log.h"
#include "game/data/DataManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/LanguageTable.h"

std::unordered_map<std::string, std::string> L::locale;

namespace {

constexpr std::string_view kFolder = "data/languages/";

void LogMissing(const std::string& filePath) { engine::LogError(filePath, "does not exist!"); }

// Line breaks as the tables write them in member names: backslash and n.
std::string EscapeLineBreaks(std::string_view k) {
    std::string out;
    out.reserve(k.size() + 2);
    for (char c : k) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string L::LanguageCode() { return Prefs::Get(StoredKeys::Language); }

std::string L::FilePath() { return std::string(kFolder) + LanguageCode(); }

bool L::IsKnownCode(std::string_view code) { return code == "en" || code == "cn"; }

void L::SetLocale(const std::string& filePath) {
    auto text = DataManager::GetInstance().ReadText(filePath);
    if (!text) {
        LogMissing(filePath);
        return;
    }
    LanguageTable::Dictionary table;
    std::vector<std::string> problems;
    const bool read = LanguageTable::Read(*text, table, problems);
    DataManager::GetInstance().ReportOnce(filePath, problems);  // a damaged table is tried at every lookup
    if (!read) return;  // a damaged table is reported and leaves the current one in place
    locale = std::move(table);
}

std::string L::_(std::string_view k_) {
    if (locale.empty()) {
        const std::string code = LanguageCode();
        if (IsKnownCode(code))
            SetLocale(FilePath());
        else
            LogMissing(FilePath());  // an unknown code never becomes a resource path
    }
    const bool hasBreak = k_.find('\n') != std::string_view::npos;
    const std::string key = hasBreak ? EscapeLineBreaks(k_) : std::string(k_);
    if (auto it = locale.find(key); it != locale.end() && !it->second.empty()) return it->second;
    return std::string(k_);
}

void L::Reset() { locale.clear(); }
