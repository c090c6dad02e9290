#include "engine/audio/NullMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

NullMixer::NullMixer() : NullMixer(Output::Dropped) {}

NullMixer::NullMixer(Output output) : Mixer(kOutputRate), output_(output) {
    if (output_ == Output::Mixed) scratch_.resize(static_cast<size_t>(kChunk) * MixEngine::kChannels);
}

std::unique_ptr<Mixer> Mixer::CreateNull() { return std::make_unique<NullMixer>(); }

void NullMixer::Advance(float seconds) {
    if (!(seconds > 0.f)) return;
    owed_ += static_cast<double>(seconds) * outputRate();
    auto frames = static_cast<int64_t>(std::floor(owed_));
    owed_ -= static_cast<double>(frames);
    if (output_ == Output::Dropped) {
        // Nobody hears it: the voices' clocks move (the same positions and ends as a mix), no sample is made.
        do {
            const int n = static_cast<int>(std::min<int64_t>(frames, kClockChunk));
            engine().Advance(n);
            frames -= n;
        } while (frames > 0);
        return;
    }
    do {
        const int n = static_cast<int>(std::min<int64_t>(frames, kChunk));
        engine().Render(scratch_.data(), n);
        OnRendered(scratch_.data(), n);
        frames -= n;
    } while (frames > 0);
}

void NullMixer::OnPlayed(PlayedSound&& sound) {
    // A long headless run keeps playing sounds; keep the recent half when the record is full.
    if (played_.size() >= 2 * kRecordLimit) played_.erase(played_.begin(), played_.end() - kRecordLimit);
    played_.push_back(std::move(sound));
}

}  // namespace engine
