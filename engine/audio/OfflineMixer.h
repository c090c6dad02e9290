#pragma once
// A mixer without a device that keeps what it mixes: the stereo output of every frame, as a sound card
// would have received it (master volume and limiter included), advanced by the frames' real time like the
// NullMixer. For sound tests (levels, clipping, loop seams) and for rendering a scene's sound to a file.
//
//   auto& mixer = world.AddService<OfflineMixer>();
//   ... frames ...
//   SaveWav("mix.wav", mixer.outputRate(), 2, mixer.output());     (WavWriter.h)
#include <vector>

#include "engine/audio/NullMixer.h"

namespace engine {

class OfflineMixer : public NullMixer {
public:
    OfflineMixer() : NullMixer(Output::Mixed) {}
    /// Interleaved stereo samples mixed since the start or the last ClearOutput.
    const std::vector<float>& output() const { return output_; }
    void ClearOutput() { output_.clear(); }

protected:
    void OnRendered(const float* stereo, int frames) override;

private:
    std::vector<float> output_;
};

}  // namespace engine
