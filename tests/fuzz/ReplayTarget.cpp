#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/Device.h"
#include "game/core/ProductNames.h"
#include "game/data/StoredTime.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// What a replay does with its header's clock: the device's local time from it, stamped in the store's form
// (the login times) the way the game's first frame stamps it.
void StampClock(const engine::RecordingInfo& info, double playedSeconds) {
    if (!info.clockMillis) return;
    const int64_t now = *info.clockMillis + static_cast<int64_t>(playedSeconds * 1000.0);
    const engine::LocalDateTime at = engine::LocalDateTimeAt(now / 1000, info.clockUtcOffset, int(now % 1000));
    const auto when = StoredTime::Clock::time_point(std::chrono::seconds(engine::UnixSeconds(at))) +
                      std::chrono::milliseconds(at.millisecond);
    Expect(StoredTime::Decode(StoredTime::Encode(when)).has_value(), "a replayed clock stamps a readable time");
}

}  // namespace

int Replay(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto player = engine::InputPlayer::Parse(text, "fuzz.jsonl", ProductNames::RECORDING_FORMAT, error);
    if (!player) {
        Expect(error.rfind("fuzz.jsonl", 0) == 0, "a refused replay names the file");
        return 0;
    }
    // JSON text never holds a raw NUL byte, so no line with one is a frame.
    Expect(text.find('\0') == std::string_view::npos, "a replay holding a NUL byte is refused");
    engine::Input input;
    double seconds = 0.0;
    StampClock(player->info(), seconds);
    float dt = 0.f;
    while (player->PlayNext(input, dt)) {
        Expect(dt > 0.f && dt <= 1.f, "every played frame time is in (0, 1]");
        input.BeginFrame();
        seconds += dt;
    }
    // Parse checked every line: what it accepted plays to its end.
    Expect(player->ended(), "an accepted replay plays to its end");
    StampClock(player->info(), seconds);
    return 0;
}

}  // namespace fuzz
