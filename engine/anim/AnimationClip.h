#pragma once
// A key-framed animation of rigid parts: local position, rotation and scale
// tracks of child nodes named by a path relative to the animated node
// ("body/arm_R/shield"; "" is the animated node itself), plus named events at
// normalized times. Clips are built in C++ by scene builders and shared
// between every model that plays them.
//
//   auto wave = std::make_shared<AnimationClip>("Wave", 1.f);
//   wave->AddEulerKey("arm", 0.f, {0, 0, 0}).AddEulerKey("arm", 1.f, {0, 0, 90});
//   wave->AddEvent(0.5f, "Clap");
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class KeyInterpolation { Linear, Step };

struct Vec3Key {
    float time;  ///< clip seconds
    Vec3 value;
};

struct QuatKey {
    float time;  ///< clip seconds
    Quat value;
};

/// The keys of one part. An empty key list leaves that property alone.
struct ClipTrack {
    std::string path;
    std::vector<Vec3Key> position;
    std::vector<QuatKey> rotation;
    std::vector<Vec3Key> scale;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

/// A named call at a normalized time of the clip (0 = start, 1 = end).
struct ClipEvent {
    float normalizedTime = 0.f;
    std::string name;
    float parameter = 0.f;  ///< free for the handler
};

/// Which local properties a pose sets; a bit mask.
enum PoseChannel : unsigned char { kPosePosition = 1, kPoseRotation = 2, kPoseScale = 4 };

/// One part's sampled local transform and the channels that were sampled.
struct PartPose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
    unsigned char channels = 0;
};

class AnimationClip {
public:
    /// A clip of `length` seconds (at least 1 ms is used).
    explicit AnimationClip(std::string name = {}, float length = 1.f);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    void SetLength(float seconds);

    // [SECTION] building; keys may be added in any order
    AnimationClip& AddPositionKey(std::string_view path, float time, const Vec3& value);
    AnimationClip& AddRotationKey(std::string_view path, float time, const Quat& value);
    /// A rotation key given as Euler degrees (z, then x, then y).
    AnimationClip& AddEulerKey(std::string_view path, float time, const Vec3& degrees);
    AnimationClip& AddScaleKey(std::string_view path, float time, const Vec3& value);
    /// Step keys hold each value until the next key instead of interpolating.
    AnimationClip& SetInterpolation(std::string_view path, KeyInterpolation mode);
    /// An event at `normalizedTime` (clamped to [0, 1]).
    AnimationClip& AddEvent(float normalizedTime, std::string name, float parameter = 0.f);

    // [SECTION] reading
    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    const std::vector<ClipEvent>& events() const { return events_; }
    /// The track for `path`, or nullptr.
    const ClipTrack* FindTrack(std::string_view path) const;
    /// Samples track `index` at clip time `time` (clamped to the keys) into `out`,
    /// setting only the channels the track has keys for.
    void SampleTrack(size_t index, float time, PartPose& out) const;

private:
    ClipTrack& TrackFor(std::string_view path);

    std::string name_;
    float length_;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;  // sorted by time
};

using ClipRef = std::shared_ptr<const AnimationClip>;

/// Rotation blend for poses: normalized lerp along the shorter arc.
Quat BlendRotation(const Quat& a, const Quat& b, float t);
/// Cross-fade of two poses that both start from the rest pose: every property
/// moves from `a` towards `b` by `t`; `a` ends with the channels of both.
void MixPose(PartPose& a, const PartPose& b, float t);
/// A layer laid over a lower result: only the channels `top` has move towards
/// it, by `weight`; `base` gains those channels.
void OverlayPose(PartPose& base, const PartPose& top, float weight);

}  // namespace engine
