#pragma once
// The stored form of a time ("first_login_time", "login_time"): the decimal text of a signed 64-bit
// number holding the time in UTC as 100-nanosecond ticks since 0001-01-01 00:00:00, with bit 63 set to
// mark it as a local time (so the text is negative).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class StoredTime {
public:
    StoredTime() = delete;
    using Clock = std::chrono::system_clock;

    /// The stored text of `when`.
    static std::string Encode(Clock::time_point when);
    /// The time behind a stored text; nullopt when it is not such a number or names a time outside the clock's
    /// range (such as "0", the year 1).
    static std::optional<Clock::time_point> Decode(std::string_view text);
    /// Whole days from `from` to `to` (truncated; negative when `to` is earlier).
    static long long DaysBetween(Clock::time_point from, Clock::time_point to);
};
