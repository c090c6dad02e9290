#include "app/FrameInput.h"

#include <cstdio>

#include "engine/input/InputRecording.h"
#include "engine/log/Log.h"

namespace app {

FrameInput::FrameInput() = default;
FrameInput::~FrameInput() = default;

bool FrameInput::LoadReplay(const std::string& file) {
    std::string error;
    player_ = engine::InputPlayer::Load(file, error);
    if (!player_) std::fprintf(stderr, "bulwark: cannot replay %s\n", error.c_str());
    return player_ != nullptr;
}

void FrameInput::RecordTo(std::string file, uint32_t seed) {
    recordFile_ = std::move(file);
    seed_ = seed;
}

std::optional<uint32_t> FrameInput::replaySeed() const { return player_ ? player_->info().seed : std::nullopt; }

std::optional<engine::Vec2> FrameInput::replayScreen() const { return player_ ? player_->info().screen : std::nullopt; }

bool FrameInput::replayOver() const { return player_ && player_->done(); }

bool FrameInput::Start(std::optional<engine::Vec2> screen) {
    if (recordFile_.empty() || recorder_) return true;
    recorder_ = engine::InputRecorder::Open(recordFile_, engine::RecordingInfo{seed_, screen});
    if (!recorder_) std::fprintf(stderr, "bulwark: cannot write the input recording %s\n", recordFile_.c_str());
    return recorder_ != nullptr;
}

bool FrameInput::Next(engine::Input& input, float& dt) {
    if (driver_) return driver_(input, dt);
    if (!player_) return true;
    if (player_->done()) return false;
    dt = player_->PlayNext(input);
    return true;
}

void FrameInput::Done(float dt, const engine::Input& input) {
    if (recorder_) recorder_->Write(dt, input);
}

void FrameInput::Finish() {
    if (player_) engine::LogInfo("replay: ", player_->framesPlayed(), " of ", player_->frameCount(), " frames played");
}

}  // namespace app
