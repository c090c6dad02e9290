#pragma once
// The last stage of the mix: master volume, then a peak limiter, so that many sounds at once never clip.
// The gain drops at once to keep every output sample within the threshold and recovers smoothly over the
// release time: a single sound passes unchanged, a pile-up is turned down instead of distorted.
namespace engine {

class Limiter {
public:
    /// `threshold`: the highest output level; `releaseSeconds`: how fast the gain comes back after a peak.
    explicit Limiter(int sampleRate, float threshold = 0.9f, float releaseSeconds = 0.15f);
    /// Scales `frames` interleaved stereo frames by `masterGain` and limits them, in place. Real-time safe.
    void Process(float* stereo, int frames, float masterGain);
    /// The gain reduction in force (1 when no peak needs taming).
    float gain() const { return gain_; }
    float threshold() const { return threshold_; }

private:
    float threshold_;
    float release_;  // per-sample fraction of the way back to 1
    float gain_ = 1.f;
};

}  // namespace engine
