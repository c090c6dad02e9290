// The stored-key table: defaults on a fresh installation, and the stored form of times.
#include <gtest/gtest.h>

#include <chrono>

#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/data/StoredTime.h"
#include "tests/game/GameTestKit.h"

TEST(StoredProgress, AFreshInstallationReadsTheDefaultOfEveryRow) {
    testkit::GameWorld g;
    // Pairs a key with the value expected while the store is still empty, so the table must be
    // read before the first Set or Add below.
    struct Case {
        IntKey key;
        int def;
    };
    const Case ints[] = {{StoredKeys::Level, 1},
                         {StoredKeys::Wave, 1},
                         {StoredKeys::Audio, 1},
                         {StoredKeys::Haptic, 1},
                         {StoredKeys::Coins, 0},
                         {StoredKeys::ShieldIndex, 0},
                         {StoredKeys::OutfitIndex, 0},
                         {StoredKeys::ShopTimes, 1},
                         {StoredKeys::CurUnlockId, 1},
                         {StoredKeys::UnlockLevel, 0},
                         {StoredKeys::FirstDeath, 1},
                         {StoredKeys::Revenge, 0},
                         {StoredKeys::LastWave, 0},
                         {StoredKeys::GameRevenge, -1},
                         {StoredKeys::SmallTurntable, 1},
                         {StoredKeys::BigTurntable, 1},
                         {StoredKeys::FirstPlanRetryLevelCount, 0},
                         {StoredKeys::SecondPlanNextLevelCount, 0}};
    for (const Case& c : ints) EXPECT_EQ(Prefs::Get(c.key), c.def) << c.key.name;
    EXPECT_EQ(Prefs::Get(StoredKeys::Language), "en");
    // The fallback given by the caller wins over the row's own default: the same missing key gives
    // "en" through Get and an empty text here.
    EXPECT_EQ(Prefs::GetOr(StoredKeys::Language, ""), "");
    EXPECT_EQ(Prefs::Get(StoredKeys::Wallet), "");
    EXPECT_EQ(Prefs::Get(StoredKeys::GameIsFruits), "");
    EXPECT_FLOAT_EQ(Prefs::Get(StoredKeys::UnlockGoodProgress), 0.f);
    // A key with a suffix stands for a family of entries. The suffix is joined to the row's name,
    // so "shield_3" is stored as "shield_index_shield_3", as the raw read below confirms.
    EXPECT_EQ(Prefs::Get(StoredKeys::ShieldOwned, "shield_3"), 0);
    Prefs::Set(StoredKeys::ShieldOwned, "shield_3", 1);
    EXPECT_EQ(g.prefs().GetInt("shield_index_shield_3"), 1);
    // The key is absent and its default is 1, so adding 1 must store 2; starting from a bare zero
    // would store 1.
    Prefs::Add(StoredKeys::ShopTimes, 1);
    EXPECT_EQ(g.prefs().GetInt("shop_times"), 2) << "an increment starts from the default";
}

TEST(StoredProgress, TimesAreStoredAsNegativeTickTexts) {
    using namespace std::chrono;
    // 2021-01-01 00:00:00 UTC is 637450560000000000 ticks since 0001-01-01; bit 63 marks a local time.
    StoredTime::Clock::time_point newYear{seconds(1609459200)};
    // Setting bit 63 and reading the result as a signed number subtracts 2^63: 637450560000000000
    // - 9223372036854775808 = -8585921476854775808.
    EXPECT_EQ(StoredTime::Encode(newYear), "-8585921476854775808");
    auto decoded = StoredTime::Decode("-8585921476854775808");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, newYear);

    // A tick is 100 ns, so a time cut to whole microseconds is a whole number of ticks and
    // survives the round trip exactly, even where the clock counts finer.
    auto now = time_point_cast<microseconds>(StoredTime::Clock::now());
    EXPECT_EQ(time_point_cast<microseconds>(*StoredTime::Decode(StoredTime::Encode(now))), now);
    // Empty text, trailing letters, plain words and a number too large for 64 bits must each give
    // no value.
    for (const char* bad : {"", "12a", "yesterday", "99999999999999999999"})
        EXPECT_FALSE(StoredTime::Decode(bad)) << bad;
    // Only full days count: 71 hours are 2 days and 23 hours, which gives 2.
    EXPECT_EQ(StoredTime::DaysBetween(newYear, newYear + hours(71)), 2);
    EXPECT_EQ(StoredTime::DaysBetween(newYear, newYear + hours(72)), 3);
}

// Texts that are numbers but no time the clock can hold (years 1 and 9999, a 19-digit number) are not times;
// converting them would overflow.
TEST(StoredProgress, TimesOutsideTheClocksRangeAreNotTimes) {
    using namespace std::chrono;
    // The negative texts carry the local-time bit: -9223372036854775808 is tick 0 with bit 63 set,
    // and -6067993060854775809 is 3155378975999999999 with it set. The range check therefore has
    // to look at the ticks without that bit.
    const char* beyond[] = {"0",
                            "1",
                            "1234567890123456789",
                            "3155378975999999999",
                            "-9223372036854775808",
                            "-6067993060854775809",
                            "9223372036854775807",
                            "-1"};
    for (const char* text : beyond) EXPECT_FALSE(StoredTime::Decode(text)) << text;
    // The ends of what the clock holds still decode to themselves, to the tick.
    for (auto end :
         {StoredTime::Clock::time_point::min() + hours(24), StoredTime::Clock::time_point::max() - hours(24)}) {
        auto decoded = StoredTime::Decode(StoredTime::Encode(end));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(duration_cast<microseconds>(*decoded - end).count(), 0);
    }
    // With a 64-bit nanosecond clock the span is about 213503.98 days, twice what one signed
    // difference can hold, so a plain subtraction would overflow. The part day is cut towards zero
    // in both directions, hence -213503 and not -213504.
    EXPECT_EQ(StoredTime::DaysBetween(StoredTime::Clock::time_point::min(), StoredTime::Clock::time_point::max()),
              213503);
    EXPECT_EQ(StoredTime::DaysBetween(StoredTime::Clock::time_point::max(), StoredTime::Clock::time_point::min()),
              -213503);
}
