// Device services with their overrides: the language (SDL's locales, then the POSIX variables), the local
// clock and its formatting, links (only http and https, through an injected opener so that no browser
// opens), and the player's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "tests/support/TestSupport.h"

using EnvVar = testsupport::ScopedEnv;

using namespace engine;
namespace fs = std::filesystem;

namespace {


struct DeviceTest : ::testing::Test {
    std::vector<std::string> opened;
    DeviceTest() {
        Log::SetEcho(false);
        Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~DeviceTest() override {
        // The opener captures this, so it has to go before the fixture does. The locale query and
        // clock lambdas refer to locals of a test body that has already ended, and must not be
        // called again either.
        Device::SetUrlOpener(nullptr);
        Device::SetLocaleQuery(nullptr);
        Device::SetClock(nullptr);
        Device::SetPersistentDataFolder("");
        Log::SetEcho(true);
    }
};

}  // namespace

TEST_F(DeviceTest, LanguageComesFromTheLocalesThenFromTheEnvironment) {
    struct Case {
        const char* what;
        std::vector<std::string> locales;
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* language;
    };
    // A source that yields no language passes the search on instead of ending it: LC_ALL is "C" in
    // one row, yet LANG "de_DE@euro" still gives "de". English is the answer when every source
    // fails.
    const Case cases[] = {
        {"SDL's first locale", {"zh_CN", "en_US"}, std::nullopt, std::nullopt, "en_US.UTF-8", "zh"},
        {"an unusable locale is skipped", {"C", "ko-KR"}, std::nullopt, std::nullopt, std::nullopt, "ko"},
        {"no locales: LANG", {}, std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh"},
        {"no locales: LC_ALL before LANG", {}, "ja_JP.UTF-8", std::nullopt, "en_GB.UTF-8", "ja"},
        {"no locales: LC_MESSAGES before LANG", {}, std::nullopt, "ru_RU", "en_GB", "ru"},
        {"C is no language", {}, "C", std::nullopt, "de_DE@euro", "de"},
        {"nothing at all", {}, std::nullopt, std::nullopt, std::nullopt, "en"},
        {"only POSIX", {}, std::nullopt, std::nullopt, "POSIX", "en"},
    };
    for (const Case& k : cases) {
        // The variables live for one pass of the loop, so a row does not inherit the values of the
        // row before.
        EnvVar all("LC_ALL", k.lcAll), messages("LC_MESSAGES", k.lcMessages), lang("LANG", k.lang);
        Device::SetLocaleQuery([&] { return k.locales; });
        EXPECT_EQ(Device::SystemLanguage(), k.language) << k.what;
    }
}

TEST_F(DeviceTest, TheLanguagePartOfALocaleName) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The language is what stands before the first separator, in lower case, and must be two or
    // three letters: "EN_us" gives "en" and "fil_PH" gives "fil", while "x" is too short,
    // "english" too long and "e1" holds a digit. Anything else gives an empty string.
    for (Case k : {Case{"en", "en"}, Case{"EN_us", "en"}, Case{"pt-BR", "pt"}, Case{"zh_Hans_CN", "zh"},
                   Case{"sr@latin", "sr"}, Case{"fil_PH", "fil"}, Case{"C.UTF-8", ""}, Case{"", ""}, Case{"x", ""},
                   Case{"e1_US", ""}, Case{"english", ""}}) {
        EXPECT_EQ(Device::LanguageOf(k.locale), k.language) << k.locale;
    }
}

// No locale query is injected here, so the answer depends on the machine and only its length can
// be checked.
TEST_F(DeviceTest, TheRealLanguageIsAlwaysACode) {
    const std::string code = Device::SystemLanguage();
    EXPECT_GE(code.size(), 2u);
    EXPECT_LE(code.size(), 3u);
}

TEST_F(DeviceTest, TheClockCanBeSetAndFormatted) {
    const LocalDateTime at{2024, 3, 9, 14, 5, 7, 42, 3600};
    Device::SetClock([&] { return at; });
    EXPECT_EQ(Device::LocalNow(), at);
    EXPECT_EQ(FormatDateTime(Device::LocalNow()), "2024-03-09 14:05:07");
    // %L pads the 42 milliseconds to 042, %% gives one percent sign, and the unknown %q is left as
    // written.
    EXPECT_EQ(FormatDateTime(at, "%d/%m/%Y %H:%M:%S.%L 100%% %q"), "09/03/2024 14:05:07.042 100% %q");
    Device::SetClock(nullptr);
    const LocalDateTime now = Device::LocalNow();
    EXPECT_GE(now.year, 2024) << "the real clock is back";
    // Compared as seconds, since whole seconds cannot carry the milliseconds of the real clock
    // through the round trip.
    EXPECT_EQ(UnixSeconds(LocalDateTimeAt(UnixSeconds(now), now.utcOffsetSeconds)), UnixSeconds(now));
}

TEST_F(DeviceTest, LocalTimesConvertToAndFromUnixSeconds) {
    struct Case {
        LocalDateTime at;
        int64_t unix;
    };
    // The offset is subtracted from the local time: 01:00 at +3600 is 3600 - 3600 = 0.
    // Milliseconds stay 0 in each row because the way back from seconds could not restore them.
    // Year 1 needs a signed 64-bit count.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 1, 0, 0, 0, 3600}, 0},
        {{1969, 12, 31, 19, 0, 0, 0, -5 * 3600}, 0},
        {{2000, 2, 29, 12, 30, 15, 0, 0}, 951827415},
        {{2024, 12, 31, 23, 59, 59, 0, 8 * 3600}, 1735660799},
        {{1, 1, 1, 0, 0, 0, 0, 0}, -62135596800},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(UnixSeconds(k.at), k.unix) << FormatDateTime(k.at);
        EXPECT_EQ(LocalDateTimeAt(k.unix, k.at.utcOffsetSeconds), k.at) << FormatDateTime(k.at);
    }
}

TEST_F(DeviceTest, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched in any case, but it is not enough: a missing host, a space or a line
    // break also gets the link refused.
    const Case cases[] = {
        {"https://example.org/bulwark", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/?q=1", true},
        {"market://details?id=bulwark", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--flag", false},
        {"", false},
        {"example.org", false},
    };
    for (const Case& k : cases) {
        opened.clear();
        // Cleared for each row, so that the count below belongs to this link alone.
        Log::Clear();
        EXPECT_EQ(Device::OpenUrl(k.url), k.opens) << k.url;
        EXPECT_EQ(opened.size(), k.opens ? 1u : 0u) << k.url;
        EXPECT_EQ(Log::count(), k.opens ? 0 : 1) << k.url << ": a refusal is one log line";
    }
}

TEST_F(DeviceTest, TheOpenersAnswerIsReturned) {
    Device::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Device::OpenUrl("https://example.org"));
}

TEST_F(DeviceTest, ThePersistentFolderIsSdlsPerUserFolderUnlessOverridden) {
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path home = fs::temp_directory_path() / ("bulwark-pref-" + std::to_string(getpid()));
    {
        EnvVar xdg("XDG_DATA_HOME", home.string());
        const std::string folder = Device::PersistentDataFolder("Demo");
        // The one name serves as both folder levels, and the final empty part stands for the
        // trailing separator, which counts when paths are compared.
        EXPECT_EQ(fs::path(folder), home / "Demo" / "Demo" / "");
        EXPECT_TRUE(fs::is_directory(folder));
    }
    fs::remove_all(home);
    Device::SetPersistentDataFolder("/data/demo");
    // An override comes back exactly as given, with no name or separator added.
    EXPECT_EQ(Device::PersistentDataFolder("Demo"), "/data/demo");
}
