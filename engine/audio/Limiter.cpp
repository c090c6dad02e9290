/*
 * Scales each stereo frame by the master gain and then by one limiter gain that carries over
 * between calls.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float threshold, float releaseSeconds)
    : threshold_(std::clamp(threshold, 0.01f, 1.f)),
      release_(1.f - std::exp(-1.f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(std::max(sampleRate, 1))))) {
}

void Limiter::Process(float* stereo, int frames, float masterGain) {
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        // A damaged sample must not poison the gain for the rest of the session.
        l = std::isfinite(l) ? l * masterGain : 0.f;
        r = std::isfinite(r) ? r * masterGain : 0.f;
        const float peak = std::max(std::abs(l), std::abs(r));
        // Both channels share the gain, which keeps the stereo balance; a peak of 1.8 against a
        // threshold of 0.9 sets it to 0.5.
        if (peak * gain_ > threshold_) gain_ = threshold_ / peak;
        l *= gain_;
        r *= gain_;
        // With a release of 0.15 s, about 37% of the gap to 1 remains after 0.15 s.
        gain_ += (1.f - gain_) * release_;
    }
}

}  // namespace engine
