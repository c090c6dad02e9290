#include "app/FrameInput.h"

#include <algorithm>

#include "engine/input/InputRecording.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "game/core/ProductNames.h"

namespace app {

FrameInput::FrameInput() = default;
FrameInput::~FrameInput() {
    if (ownsClock_) engine::Device::SetClock(nullptr);
}

bool FrameInput::LoadReplay(const std::string& file) {
    std::string error;
    player_ = engine::InputPlayer::Load(file, ProductNames::RECORDING_FORMAT, error);
    if (!player_) {
        engine::LogUserError("cannot replay ", error);
        return false;
    }
    // The replay's clock starts where the recorded run's did and goes on with the recorded frame times, so
    // stamps and day counts come out as they did then.
    if (const auto& info = player_->info(); info.clockMillis) RunClockFrom(*info.clockMillis, info.clockUtcOffset);
    return true;
}

void FrameInput::RecordTo(std::string file, uint32_t seed, bool loadingScreen) {
    recordFile_ = std::move(file);
    seed_ = seed;
    loadingScreen_ = loadingScreen;
}

std::optional<bool> FrameInput::replayLoadingScreen() const {
    return player_ ? player_->info().loadingScreen : std::nullopt;
}

std::optional<uint32_t> FrameInput::replaySeed() const { return player_ ? player_->info().seed : std::nullopt; }

std::optional<engine::Vec2> FrameInput::replayScreen() const { return player_ ? player_->info().screen : std::nullopt; }

bool FrameInput::replayOver() { return player_ && player_->done(); }

bool FrameInput::Start(std::optional<engine::Vec2> screen) {
    if (recordFile_.empty() || recorder_) return true;
    engine::RecordingInfo info;
    info.format = ProductNames::RECORDING_FORMAT;
    info.seed = seed_;
    info.screen = screen;
    const engine::LocalDateTime now = engine::Device::LocalNow();
    info.clockMillis = engine::UnixSeconds(now) * 1000 + now.millisecond;
    info.clockUtcOffset = now.utcOffsetSeconds;
    info.loadingScreen = loadingScreen_;
    recorder_ = engine::InputRecorder::Open(recordFile_, info);
    // The recorded run's clock goes on with its frame times, as its replay's will.
    if (recorder_) RunClockFrom(*info.clockMillis, info.clockUtcOffset);
    // (a recording that cannot be written says so itself)
    return recorder_ != nullptr;
}

bool FrameInput::Next(engine::Input& input, float& dt) {
    if (driver_) return driver_(input, dt);
    if (!player_) return true;
    if (player_->PlayNext(input, dt)) return true;
    // A line that cannot be played ends the run where it stands, said when it is reached.
    if (!player_->error().empty() && !stopReported_) {
        engine::LogUserError("cannot replay ", player_->error());
        stopReported_ = true;
    }
    return false;
}

void FrameInput::Done(float dt, const engine::Input& input) {
    clockSeconds_ += dt;
    if (recorder_) recorder_->Write(dt, input);
}

// A recorded or replayed run sees the device's clock as `startMillis` plus its frame times so far, so that
// what it stamps (the login times) or counts in days is the same in the recording and in its replay.
void FrameInput::RunClockFrom(int64_t startMillis, int utcOffset) {
    engine::Device::SetClock([this, startMillis, utcOffset] {
        // A long run from a late start stops at the latest moment the system clock can hold.
        const double latest = static_cast<double>(engine::RecordingInfo::kLatestClockMillis - startMillis);
        const int64_t now = startMillis + static_cast<int64_t>(std::min(clockSeconds_ * 1000.0, latest));
        return engine::LocalDateTimeAt(now / 1000, utcOffset, static_cast<int>(now % 1000));
    });
    ownsClock_ = true;
}

bool FrameInput::Finish() {
    if (!player_) return true;
    const size_t played = player_->framesPlayed();
    const char* frames = played == 1 ? " frame" : " frames";
    if (!player_->error().empty()) {
        engine::LogUserError("replay: ", played, frames, " played, then a line that cannot be played stopped the run");
        return false;
    }
    if (player_->ended())
        engine::LogUserInfo("replay: ", played, " of ", played, frames, " played");
    else
        engine::LogUserInfo("replay: ", played, frames, " played, the recording goes on");
    return true;
}

}  // namespace app
