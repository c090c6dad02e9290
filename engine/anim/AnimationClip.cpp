/*
 * Keeps keys and events in time order as they are added, so that sampling can find the two keys
 * around a time by binary search. SampleTrack fills one part's pose and marks the channels it
 * wrote. MixPose and OverlayPose then combine such poses: the first moves every property, the
 * second just the marked ones, and both use BlendRotation for the rotation.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinLength = 0.001f;

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, float time, const Value& value) {
    // The search gives the first key later than the new time, so an equal one can only sit right
    // before it. Adding 0.5 to keys at 0 and 1 inserts between them.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // A second key at the same time replaces the first: a track has one value per instant.
    if (at != keys.begin() && (at - 1)->time == time) {
        (at - 1)->value = value;
        return;
    }
    keys.insert(at, Key{time, value});
}

/// The pair of keys around `time` and the fraction between them.
template <class Key>
const Key* Bracket(const std::vector<Key>& keys, float time, const Key*& next, float& t) {
    // The list must hold at least one key, which SampleTrack checks. For keys at 0 and 2, time 0.5
    // gives the first key, the second as next and a fraction of 0.25.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float x, const Key& k) { return x < k.time; });
    if (after == keys.begin()) {
        // A null next tells the samplers to hold the returned key: the first one before the keys
        // begin, the last one from its own time on.
        next = nullptr;
        return &keys.front();
    }
    if (after == keys.end()) {
        next = nullptr;
        return &keys.back();
    }
    const Key* before = &*(after - 1);
    next = &*after;
    float span = next->time - before->time;
    t = span > 0.f ? (time - before->time) / span : 0.f;
    return before;
}

Vec3 SampleVec3(const std::vector<Vec3Key>& keys, float time, KeyInterpolation mode) {
    const Vec3Key* next = nullptr;
    float t = 0.f;
    const Vec3Key* at = Bracket(keys, time, next, t);
    if (!next || mode == KeyInterpolation::Step) return at->value;
    return Lerp(at->value, next->value, t);
}

Quat SampleQuat(const std::vector<QuatKey>& keys, float time, KeyInterpolation mode) {
    const QuatKey* next = nullptr;
    float t = 0.f;
    const QuatKey* at = Bracket(keys, time, next, t);
    if (!next || mode == KeyInterpolation::Step) return at->value;
    return glm::normalize(glm::slerp(at->value, next->value, t));  // glm takes the shorter arc
}
}  // namespace

AnimationClip::AnimationClip(std::string name, float length) : name_(std::move(name)), length_(kMinLength) {
    SetLength(length);
}

// A NaN fails the comparison too and becomes the minimum. The length is thus above zero, and
// Animator::StepOf can divide by it.
void AnimationClip::SetLength(float seconds) { length_ = seconds > kMinLength ? seconds : kMinLength; }

// Creates the track when the path is new, also for SetInterpolation. The reference lasts only
// until another track is added.
ClipTrack& AnimationClip::TrackFor(std::string_view path) {
    for (auto& t : tracks_)
        if (t.path == path) return t;
    tracks_.push_back(ClipTrack{std::string(path), {}, {}, {}, KeyInterpolation::Linear});
    return tracks_.back();
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time, const Vec3& value) {
    InsertKey(TrackFor(path).position, time, value);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time, const Quat& value) {
    InsertKey(TrackFor(path).rotation, time, glm::normalize(value));
    return *this;
}

AnimationClip& AnimationClip::AddEulerKey(std::string_view path, float time, const Vec3& degrees) {
    return AddRotationKey(path, time, QuatFromEuler(degrees));
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, const Vec3& value) {
    InsertKey(TrackFor(path).scale, time, value);
    return *this;
}

AnimationClip& AnimationClip::SetInterpolation(std::string_view path, KeyInterpolation mode) {
    TrackFor(path).interpolation = mode;
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string name, float parameter) {
    ClipEvent e{Clamp01(normalizedTime), std::move(name), parameter};
    // Events at the same time keep the order in which they were added, since the search lands
    // behind equal ones.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.normalizedTime,
                               [](float t, const ClipEvent& x) { return t < x.normalizedTime; });
    events_.insert(at, std::move(e));
    return *this;
}

const ClipTrack* AnimationClip::FindTrack(std::string_view path) const {
    for (auto& t : tracks_)
        if (t.path == path) return &t;
    return nullptr;
}

// Channel bits are added to those already in the pose, so the caller clears them first, as
// Animator::SampleState does. A bad index changes nothing.
void AnimationClip::SampleTrack(size_t index, float time, PartPose& out) const {
    if (index >= tracks_.size()) return;
    const ClipTrack& track = tracks_[index];
    if (!track.position.empty()) {
        out.position = SampleVec3(track.position, time, track.interpolation);
        out.channels |= kPosePosition;
    }
    if (!track.rotation.empty()) {
        out.rotation = SampleQuat(track.rotation, time, track.interpolation);
        out.channels |= kPoseRotation;
    }
    if (!track.scale.empty()) {
        out.scale = SampleVec3(track.scale, time, track.interpolation);
        out.channels |= kPoseScale;
    }
}

Quat BlendRotation(const Quat& a, const Quat& b, float t) {
    // Two quaternions of opposite sign are the same rotation; blend towards the nearer one.
    Quat target = glm::dot(a, b) < 0.f ? -b : b;
    Quat q(Lerp(a.w, target.w, t), Lerp(a.x, target.x, t), Lerp(a.y, target.y, t), Lerp(a.z, target.z, t));
    // Halfway between rotations 90 degrees apart the lerp has a length of about 0.92, so it must
    // be scaled back to one. Near zero that is impossible and b is taken.
    float len = glm::length(q);
    return len > 1e-6f ? q / len : b;
}

// Channels do not limit the blend: a property b has no keys for holds its rest value there, so a
// fades back to rest. A position of 2 against a rest of 0 gives 1.5 at t 0.25.
void MixPose(PartPose& a, const PartPose& b, float t) {
    a.position = Lerp(a.position, b.position, t);
    a.rotation = BlendRotation(a.rotation, b.rotation, t);
    a.scale = Lerp(a.scale, b.scale, t);
    a.channels |= b.channels;
}

void OverlayPose(PartPose& base, const PartPose& top, float weight) {
    if (top.channels & kPosePosition) base.position = Lerp(base.position, top.position, weight);
    if (top.channels & kPoseRotation) base.rotation = BlendRotation(base.rotation, top.rotation, weight);
    if (top.channels & kPoseScale) base.scale = Lerp(base.scale, top.scale, weight);
    base.channels |= top.channels;
}

}  // namespace engine
