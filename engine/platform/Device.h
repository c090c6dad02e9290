#pragma once
// What the game asks of the device: its language, the local date and time, opening a web link, and the
// folder for the player's files (and whether they last). Each query has an override, so that tests (and
// bots) decide what the device says without touching the real one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A moment as the device's clock shows it locally.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;   ///< 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int utcOffsetSeconds = 0;  ///< local time minus UTC (3600 in Central European winter)

    bool operator==(const LocalDateTime&) const = default;
};

/// Formats with %Y (4 digits), %m, %d, %H, %M, %S (2 digits), %L (3-digit milliseconds) and %%;
/// other characters are copied. The default gives "2024-03-09 14:05:00".
std::string FormatDateTime(const LocalDateTime& at, std::string_view format = "%Y-%m-%d %H:%M:%S");
/// Seconds since 1970-01-01 00:00:00 UTC of a local moment (its UTC offset applied).
int64_t UnixSeconds(const LocalDateTime& at);
/// The local moment of `unixSeconds` at the given UTC offset.
LocalDateTime LocalDateTimeAt(int64_t unixSeconds, int utcOffsetSeconds, int millisecond = 0);

class Device {
public:
    // [SECTION] language
    /// The device's preferred language as a lower-case two-letter code ("en", "zh", "ko", ...): SDL's
    /// preferred locales first, then the LC_ALL, LC_MESSAGES and LANG variables, else "en".
    static std::string SystemLanguage();
    /// Replaces SDL's list of preferred locales ("zh_CN", "en-US"); nullptr restores SDL's.
    static void SetLocaleQuery(std::function<std::vector<std::string>()> query);
    /// The language part of a locale name: "zh_CN.UTF-8" -> "zh", "pt-BR" -> "pt"; "" for "C", "POSIX"
    /// or anything that is not a language.
    static std::string LanguageOf(std::string_view locale);

    // [SECTION] date and time
    /// The local date and time now (or what the clock set by SetClock says).
    static LocalDateTime LocalNow();
    /// Replaces the device's clock; nullptr restores it.
    static void SetClock(std::function<LocalDateTime()> clock);

    // [SECTION] links
    /// Opens an http:// or https:// link in the device's browser; anything else is refused with a log
    /// line. True when the link was handed over.
    static bool OpenUrl(std::string_view url);
    /// Replaces what opens a link (SDL_OpenURL by default); nullptr restores it.
    static void SetUrlOpener(std::function<bool(const std::string& url)> opener);
    /// True for a link OpenUrl will open: http(s), a host, no spaces or control characters.
    static bool IsWebUrl(std::string_view url);

    // [SECTION] files
    /// The folder for the player's files: the override if set, else SDL's per-user folder for the program
    /// `name` (as its organisation and its own name: <data home>/<name>/<name>/; created if missing, ending
    /// in a slash), else "" so that ResolveDataFolder picks its own default.
    static std::string PersistentDataFolder(const std::string& name);
    /// Overrides PersistentDataFolder; "" restores the device's.
    static void SetPersistentDataFolder(std::string folder);
    /// False when what is saved in that folder will not outlast this run: a browser page whose browser
    /// keeps no site data for it (the page finds out before the program starts). True elsewhere.
    static bool StorageLasts();
    /// Overrides StorageLasts; nullopt restores the device's answer.
    static void SetStorageLasts(std::optional<bool> lasts);
};

}  // namespace engine
