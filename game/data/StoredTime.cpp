#include "game/data/StoredTime.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
constexpr int64_t kUnixEpochTicks = 621355968000000000;  // 1970-01-01 counted from 0001-01-01
constexpr int64_t kMaxTicks = 3155378975999999999;       // 9999-12-31 23:59:59.9999999
constexpr uint64_t kLocalFlag = 0x8000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int64_t kTicksCeiling = 0x4000000000000000;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

}  // namespace

std::string StoredTime::Encode(Clock::time_point when) {
    using namespace std::chrono;
    int64_t ticks = duration_cast<Ticks>(when.time_since_epoch()).count() + kUnixEpochTicks;
    if (ticks < 0) ticks += kTicksCeiling;  // how the stored form wraps times just before year 1
    uint64_t bits = (static_cast<uint64_t>(ticks) & kTicksMask) | kLocalFlag;
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<StoredTime::Clock::time_point> StoredTime::Decode(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    uint64_t bits = static_cast<uint64_t>(value);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if ((bits & kLocalFlag) && ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    using namespace std::chrono;
    auto sinceEpoch = Ticks(ticks - kUnixEpochTicks);
    // The clock spans far less than years 1 to 9999 (with nanoseconds, 1677 to 2262): a stored time beyond
    // it is no time the game could have written, and converting it would overflow.
    using Wide = duration<long double, Ticks::period>;
    if (Wide(sinceEpoch) < Wide(Clock::duration::min()) || Wide(sinceEpoch) > Wide(Clock::duration::max()))
        return std::nullopt;
    return Clock::time_point(duration_cast<Clock::duration>(sinceEpoch));
}

long long StoredTime::DaysBetween(Clock::time_point from, Clock::time_point to) {
    // In whole seconds: the difference of two times at the ends of the clock's range overflows its own unit.
    using std::chrono::seconds;
    long long fromSeconds = std::chrono::duration_cast<seconds>(from.time_since_epoch()).count();
    long long toSeconds = std::chrono::duration_cast<seconds>(to.time_since_epoch()).count();
    return (toSeconds - fromSeconds) / 86400;
}
