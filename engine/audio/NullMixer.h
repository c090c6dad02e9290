#pragma once
// The mixer of headless runs and tests: no device and no sound, but the same voices, delays and pauses as
// the real one, advanced by the frames' real time, so that isPlaying and time behave as they would with a
// sound card. It records every sound a source starts. It mixes nothing: only the voices' clocks move (a
// subclass that keeps the output, the OfflineMixer, mixes for real).
//
//   auto& mixer = world.AddService<NullMixer>();
//   ... frames ...
//   EXPECT_EQ(mixer.played().back().clip, "tap");
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

class NullMixer : public Mixer {
public:
    /// The record always holds at least this many of the most recent sounds; it trims the oldest when it
    /// reaches twice as many, so that a long headless run does not grow without end.
    static constexpr size_t kRecordLimit = 4096;

    NullMixer();
    /// Every sound started since the start or the last ClearPlayed, oldest first.
    const std::vector<PlayedSound>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    /// Produces `seconds` of (unheard) output at once, as if that much audio had played.
    void Advance(float seconds);

protected:
    enum class Output { Dropped, Mixed };
    /// `Mixed`: every frame is mixed and handed to OnRendered.
    explicit NullMixer(Output output);
    void AfterFlush(float unscaledDt) override { Advance(unscaledDt); }
    void OnPlayed(PlayedSound&& sound) override;
    bool recordsPlays() const override { return true; }
    /// Each chunk of output as it is mixed (interleaved stereo, `frames` frames), when the output is `Mixed`.
    virtual void OnRendered(const float* /*stereo*/, int /*frames*/) {}

private:
    static constexpr int kChunk = 512;
    static constexpr int kClockChunk = 1 << 20;  // frames a clock moves at once (a long Advance goes in steps)
    Output output_;
    std::vector<float> scratch_;
    double owed_ = 0.0;  // output frames due but not yet produced (less than one)
    std::vector<PlayedSound> played_;
};

}  // namespace engine
