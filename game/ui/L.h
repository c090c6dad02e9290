#pragma once
// The localisation lookup: every caption shown in the player's language goes through L::_(key), the key
// being the English text itself ("TAP TO PLAY", "LEVEL ", " Revive"), so a missing translation shows the
// key unchanged. The table of the stored "Language" ("en" or "cn") is read from the resource
// "data/languages/<code>" on the first lookup and kept until Reset.
//
//   label->text = L::_("LEVEL ") + std::to_string(level);
//
// Gotchas: a key holding a line break is found under its escaped form (backslash, n) in the table; a code
// other than "en" and "cn" is never turned into a resource path: it behaves as a language without a table.
// Without a table every lookup tries to load it again and logs "<path>does not exist!".
#include <string>
#include <string_view>
#include <unordered_map>

class L {
public:
    L() = delete;

    /// The loaded table (empty: none loaded).
    static std::unordered_map<std::string, std::string> locale;

    /// The stored "Language", default "en".
    static std::string LanguageCode();
    /// "data/languages/" + LanguageCode().
    static std::string FilePath();
    /// Loads the table at `filePath`; a missing or unreadable one is logged and `locale` stays as it was.
    static void SetLocale(const std::string& filePath);
    /// The text shown for `k_` in the current language, or `k_` itself.
    static std::string _(std::string_view k_);
    /// Forgets the table: the next lookup loads the then current language's.
    static void Reset();
    /// True for the codes that have a table ("en", "cn").
    static bool IsKnownCode(std::string_view code);
};
