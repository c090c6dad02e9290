/*
 * Answers what the game asks about language, time, links and storage, taking a test's override
 * first and otherwise SDL, the C library or the browser page. The overrides live in one
 * process-wide object without a lock, so they must not be set while another thread queries. Dates
 * are converted by way of a day count from 1970-01-01, which lets LocalDateTimeAt and UnixSeconds
 * undo each other except for the milliseconds. Links pass IsWebUrl before either opener sees them.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/log/Log.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// An empty member means "ask the device". storageLasts is an optional because false is itself a
// valid override.
struct Overrides {
    std::function<std::vector<std::string>()> locales;
    std::function<LocalDateTime()> clock;
    std::function<bool(const std::string&)> opener;
    std::string dataFolder;
    std::optional<bool> storageLasts;
};

Overrides& overrides() {
    // Built on first use, so a setter called during static initialisation still finds it
    // constructed.
    static Overrides o;
    return o;
}

// [SECTION] calendar arithmetic (proleptic Gregorian, after H. Hinnant's civil-days algorithms)

int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. For 1970-01-01 that gives year 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: -1 becomes -400 / 400
    // = -1, leaving yoe at 399 rather than negative.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365, or the last days of an era would spill into
    // a year 400. For doe 146096: 146096 - 100 + 4 - 1 = 145999, which gives 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from 0 for March to 11 for February; the lines below turn them back, and January
    // and February move on to the next calendar year.
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds down where plain division rounds towards zero: -1 by 1000 gives -1, not 0. Moments before
// 1970 thus keep a remainder that is not negative.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

LocalDateTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(ms, 1000));
    std::tm local{};
    // Only the UTC offset is taken from the C library; LocalDateTimeAt works out the fields from
    // it, so the two cannot disagree.
    localtime_r(&seconds, &local);
    return LocalDateTimeAt(seconds, static_cast<int>(local.tm_gmtoff),
                           static_cast<int>(ms - FloorDiv(ms, 1000) * 1000));
}

// [SECTION] language

std::vector<std::string> SdlLocales() {
    std::vector<std::string> out;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The list ends at an entry whose language is null. The strings are copied out because the
        // single SDL_free below releases them all.
        for (SDL_Locale* l = list; l->language; ++l) out.emplace_back(l->language);
        SDL_free(list);
    }
#endif
    return out;
}

// [SECTION] links

std::string Printable(std::string_view text) {
    std::string out;
    // Caps a log line at 200 input bytes. Control characters become escapes such as \x0a, so a
    // link cannot break the line, and bytes from 0x80 up pass through for UTF-8.
    for (unsigned char c : text.substr(0, 200)) {
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool SdlOpenUrl(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    LogError("open url: ", Printable(url), " could not be opened (", SDL_GetError(), ")");
#else
    LogError("open url: this SDL cannot open links");
#endif
    return false;
}

}  // namespace

// [SECTION] date and time

std::string FormatDateTime(const LocalDateTime& at, std::string_view format) {
    std::string out;
    char buffer[16];
    for (size_t i = 0; i < format.size(); ++i) {
        // A lone % at the very end has no code after it and is copied as it is.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char code = format[++i];
        switch (code) {
            case 'Y':
                std::snprintf(buffer, sizeof buffer, "%04d", at.year);
                break;
            case 'm':
                std::snprintf(buffer, sizeof buffer, "%02d", at.month);
                break;
            case 'd':
                std::snprintf(buffer, sizeof buffer, "%02d", at.day);
                break;
            case 'H':
                std::snprintf(buffer, sizeof buffer, "%02d", at.hour);
                break;
            case 'M':
                std::snprintf(buffer, sizeof buffer, "%02d", at.minute);
                break;
            case 'S':
                std::snprintf(buffer, sizeof buffer, "%02d", at.second);
                break;
            case 'L':
                std::snprintf(buffer, sizeof buffer, "%03d", at.millisecond);
                break;
            case '%':
                std::snprintf(buffer, sizeof buffer, "%%");
                break;
            default:
                std::snprintf(buffer, sizeof buffer, "%%%c", code);
                break;  // unknown: kept as written
        }
        out += buffer;
    }
    return out;
}

int64_t UnixSeconds(const LocalDateTime& at) {
    // The fields are local time, so the offset is subtracted: 1970-01-01 01:00:00 at offset 3600
    // gives 0.
    return DaysFromCivil(at.year, at.month, at.day) * 86400 + at.hour * 3600 + at.minute * 60 + at.second -
           at.utcOffsetSeconds;
}

LocalDateTime LocalDateTimeAt(int64_t unixSeconds, int utcOffsetSeconds, int millisecond) {
    // The offset goes in before the split into days, so that the date changes at local midnight.
    // With -1 and no offset, days is -1 and rest 86399, which reads 1969-12-31 23:59:59.
    const int64_t local = unixSeconds + utcOffsetSeconds;
    const int64_t days = FloorDiv(local, 86400);
    const int64_t rest = local - days * 86400;
    LocalDateTime at;
    CivilFromDays(days, at.year, at.month, at.day);
    at.hour = static_cast<int>(rest / 3600);
    at.minute = static_cast<int>(rest / 60 % 60);
    at.second = static_cast<int>(rest % 60);
    at.millisecond = millisecond;
    at.utcOffsetSeconds = utcOffsetSeconds;
    return at;
}

LocalDateTime Device::LocalNow() { return overrides().clock ? overrides().clock() : SystemNow(); }

void Device::SetClock(std::function<LocalDateTime()> clock) { overrides().clock = std::move(clock); }

// [SECTION] language

std::string Device::LanguageOf(std::string_view locale) {
    // Without a separator `end` is npos and the whole name is taken. Three-letter codes are
    // accepted too and returned unshortened.
    const size_t end = locale.find_first_of("_-.@");
    std::string_view part = locale.substr(0, end);
    if (part.size() < 2 || part.size() > 3) return "";  // "C", "POSIX", "" and oddities
    std::string code;
    for (unsigned char c : part) {
        if (!std::isalpha(c)) return "";
        code += static_cast<char>(std::tolower(c));
    }
    return code;
}

std::string Device::SystemLanguage() {
    // The list is in order of preference, and entries that yield no language are skipped. An empty
    // list leads on to the environment variables.
    const auto locales = overrides().locales ? overrides().locales() : SdlLocales();
    for (const std::string& l : locales)
        if (std::string code = LanguageOf(l); !code.empty()) return code;
    // Older SDL, or a platform that does not say: the POSIX variables, most specific first.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name))
            if (std::string code = LanguageOf(value); !code.empty()) return code;
    return "en";
}

void Device::SetLocaleQuery(std::function<std::vector<std::string>()> query) { overrides().locales = std::move(query); }

// [SECTION] links

bool Device::IsWebUrl(std::string_view url) {
    size_t scheme = 0;
    if (StartsWithNoCase(url, "https://"))
        scheme = 8;
    else if (StartsWithNoCase(url, "http://"))
        scheme = 7;
    else
        return false;
    if (scheme == url.size() || url[scheme] == '/' || url[scheme] == '?' || url[scheme] == '#') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Device::OpenUrl(std::string_view url) {
    // Checked ahead of the override, so a replacement opener too receives only links that passed.
    if (!IsWebUrl(url)) {
        LogError("open url refused (only http and https links are opened): ", Printable(url));
        return false;
    }
    const std::string link(url);
    return overrides().opener ? overrides().opener(link) : SdlOpenUrl(link);
}

void Device::SetUrlOpener(std::function<bool(const std::string& url)> opener) {
    overrides().opener = std::move(opener);
}

// [SECTION] files

std::string Device::PersistentDataFolder(const std::string& name) {
    // The override is returned exactly as set: no folder is created and no slash added.
    if (!overrides().dataFolder.empty()) return overrides().dataFolder;
    char* path = SDL_GetPrefPath(name.c_str(), name.c_str());
    if (!path) {
        LogUserWarning("data folder: the device has no per-user folder (", SDL_GetError(), ")");
        return "";
    }
    std::string folder(path);
    SDL_free(path);
    return folder;
}

void Device::SetPersistentDataFolder(std::string folder) { overrides().dataFolder = std::move(folder); }

bool Device::StorageLasts() {
    if (overrides().storageLasts) return *overrides().storageLasts;
#ifdef __EMSCRIPTEN__
    // In JavaScript undefined == false does not hold, so a page that never set the flag counts as
    // lasting.
    return EM_ASM_INT({ return Module.bulwarkStorageLasts == false ? 0 : 1; }) == 1;
#else
    return true;
#endif
}

void Device::SetStorageLasts(std::optional<bool> lasts) { overrides().storageLasts = lasts; }

}  // namespace engine
