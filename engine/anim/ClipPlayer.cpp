/*
 * Plays one clip at a time from a named list on the parts below a node. Play, Stop, SetClip and
 * SetTime only change state; Advance does the visible work, moving the time on, queuing the events
 * passed, sampling the pose, writing it through the binder and last running the handlers. The time
 * is kept as a fraction of the clip's length and is not wrapped, so Phase folds it into the clip
 * for looping and ping-pong. Adding a clip only marks the binding stale, and the next Advance that
 * plays binds again.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipTiming.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Logs once per key, not per message: SetClip and Play share the key "clip:" plus the name, so a
// missing clip is reported by whichever meets it first.
void ClipPlayer::Report(const std::string& key, std::string_view message) const {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    LogWarning("clip player of '", node().name, "': ", message);
}

void ClipPlayer::AddClip(ClipRef clip, std::string name) {
    if (!clip) {
        Report("null clip", "AddClip without a clip; ignored");
        return;
    }
    if (name.empty()) name = clip->name();
    for (auto& e : clips_)
        if (e.name == name) {
            // The index and time stay as they were, so a replaced current clip carries on at the
            // same fraction: halfway through 2 s becomes halfway through 4 s.
            e.clip = std::move(clip);
            bound_ = false;
            return;
        }
    clips_.push_back(Entry{std::move(name), std::move(clip), {}});
    bound_ = false;
    if (current_ < 0) current_ = 0;
}

bool ClipPlayer::HasClip(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const Entry& e) { return e.name == name; });
}

void ClipPlayer::SetClip(std::string_view name) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) {
            // Choosing the current clip again neither stops nor rewinds it. A pending automatic
            // start survives either way and plays the clip chosen here.
            if (static_cast<int>(i) != current_) {
                current_ = static_cast<int>(i);
                playing_ = false;
                time_ = 0.0;
            }
            return;
        }
    Report(Concat("clip:", name), Concat("no clip '", name, "'; ignored"));
}

std::string_view ClipPlayer::clipName() const {
    return current_ < 0 ? std::string_view{} : std::string_view(clips_[static_cast<size_t>(current_)].name);
}

bool ClipPlayer::Play() {
    // An automatic start left pending would restart the clip at the next update.
    autoPlayPending_ = false;
    if (current_ < 0) {
        Report("no clip", "Play without a clip; ignored");
        return false;
    }
    playing_ = true;
    time_ = speed < 0.f && wrapMode != ClipWrapMode::PingPong ? 1.0 : 0.0;
    return true;
}

bool ClipPlayer::Play(std::string_view name) {
    if (!HasClip(name)) {
        Report(Concat("clip:", name), Concat("no clip '", name, "'; Play ignored"));
        return false;
    }
    SetClip(name);
    return Play();
}

// The parts keep the pose last written, since Advance writes nothing while stopped.
void ClipPlayer::Stop() {
    autoPlayPending_ = false;
    playing_ = false;
    time_ = 0.0;
}

// Grows past the clip's length when looping: 2.5 passes of a 2 s clip give 5 s.
float ClipPlayer::time() const {
    if (current_ < 0) return 0.f;
    return static_cast<float>(time_) * clips_[static_cast<size_t>(current_)].clip->length();
}

// Events between the old and new time are not queued, because Advance collects from the time set
// here.
void ClipPlayer::SetTime(float seconds) {
    if (current_ < 0) return;
    time_ = static_cast<double>(seconds) / clips_[static_cast<size_t>(current_)].clip->length();
}

void ClipPlayer::SetEventHandler(std::string name, std::function<void(const ClipEvent&)> fn) {
    handlers_.Set(std::move(name), std::move(fn));
}

bool ClipPlayer::IsPlaying() const { return playing_ || (autoPlayPending_ && playAutomatically && current_ >= 0); }

// With playAutomatically set, enabling again restarts the clip from its beginning, even if it was
// midway.
void ClipPlayer::OnEnable() {
    AnimatedComponent::OnEnable();
    // Decided at the next update, so that settings made right after AddComponent
    // count, and a Play or Stop before then wins.
    autoPlayPending_ = true;
}

void ClipPlayer::Rebind() {
    PoolVector<std::string> paths;
    for (Entry& e : clips_) {
        e.trackPart.clear();
        for (const ClipTrack& t : e.clip->tracks()) {
            auto at = std::find(paths.begin(), paths.end(), t.path);
            // For a new path this is the index the push_back below gives it, so tracks on a, b, a
            // get 0, 1, 0. It must be taken first, as growing the list can invalidate the
            // iterator.
            e.trackPart.push_back(static_cast<int>(at - paths.begin()));
            if (at == paths.end()) paths.push_back(t.path);
        }
    }
    binder_.Bind(&node(), paths, node().name);
    pose_.assign(paths.size(), PartPose{});
    pending_.reserve(8);
    bound_ = true;
}

// Ping-pong mirrors odd legs: 1.25 is leg 1, 0.25 along, giving 0.75. Negative times fold too:
// -0.25 is leg -1, 0.75 along, giving 0.25.
double ClipPlayer::Phase() const {
    if (wrapMode == ClipWrapMode::Loop) return ClipPhase(time_, true);
    if (wrapMode != ClipWrapMode::PingPong) return ClipPhase(time_, false);
    double leg = std::floor(time_);
    double along = time_ - leg;
    if (along == 0.0 && time_ > 0.0) return static_cast<long long>(leg) % 2 == 1 ? 1.0 : 0.0;
    return static_cast<long long>(leg) % 2 == 0 ? along : 1.0 - along;
}

void ClipPlayer::CollectEvents(const AnimationClip& clip, double from, double to) {
    auto queue = [this](const ClipEvent& e) { pending_.push_back(&e); };
    if (wrapMode != ClipWrapMode::PingPong) {
        ForEachPassedEvent(clip, wrapMode == ClipWrapMode::Loop, from, to, queue);
        return;
    }
    // Leg by leg: even legs run the clip forwards, odd legs backwards.
    const bool forward = to > from;
    double at = from;
    // One update walks at most 16 legs; events on legs beyond that are not queued, though the time
    // still moves the whole step.
    for (int guard = 0; guard < 16 && at != to; ++guard) {
        // On a whole number the direction picks the leg: from 2.0, forwards takes leg 2 and
        // backwards leg 1.
        double leg = forward ? std::floor(at) : std::ceil(at) - 1.0;
        double end = forward ? std::min(to, leg + 1.0) : std::max(to, leg);
        bool even = static_cast<long long>(leg) % 2 == 0;
        double a = at - leg, b = end - leg;
        if (even)
            ForEachPassedEvent(clip, false, a, b, queue);
        else
            ForEachPassedEvent(clip, false, 1.0 - a, 1.0 - b, queue);
        at = end;
    }
}

void ClipPlayer::Advance(float dt) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playAutomatically && current_ >= 0) Play();
    }
    if (!playing_ || current_ < 0) return;
    if (!bound_) Rebind();
    binder_.Refresh();
    const Entry& entry = clips_[static_cast<size_t>(current_)];
    ClipRef clip = entry.clip;  // kept alive while handlers run
    const double from = time_;
    time_ += static_cast<double>(dt) * speed / clip->length();
    const bool clamps = wrapMode == ClipWrapMode::Once || wrapMode == ClipWrapMode::ClampForever;
    if (clamps) time_ = std::clamp(time_, 0.0, 1.0);
    // A clamped end still passes the events that sit exactly on it.
    double eventTo = time_;
    // Testing where the step began queues an end event on arrival only, not at each later update
    // while ClampForever holds the end.
    if (clamps && time_ >= 1.0 && from < 1.0) eventTo = 1.0 + 1e-9;
    if (clamps && time_ <= 0.0 && from > 0.0) eventTo = -1e-9;
    CollectEvents(*clip, from, eventTo);
    // Once: the last pose (or the first, backwards) is shown, then playback ends.
    if (wrapMode == ClipWrapMode::Once && (time_ >= 1.0 || time_ <= 0.0) && time_ != from) playing_ = false;

    // The pose covers the parts of every clip, so channels left from an earlier clip must be
    // cleared where this one has no track.
    for (size_t i = 0; i < pose_.size(); ++i) pose_[i].channels = 0;
    const float clipTime = static_cast<float>(Phase()) * clip->length();
    const size_t tracks = std::min(entry.trackPart.size(), clip->tracks().size());
    for (size_t k = 0; k < tracks; ++k) clip->SampleTrack(k, clipTime, pose_[static_cast<size_t>(entry.trackPart[k])]);
    for (size_t i = 0; i < pose_.size(); ++i) binder_.Apply(i, pose_[i]);

    // Runs after the pose is written, so handlers see this update's pose. The entry reference must
    // not be used from here on: a handler may call AddClip, which can move the list.
    for (size_t i = 0; i < pending_.size(); ++i) handlers_.Deliver(*pending_[i], onEvent, node().name);
    pending_.clear();
}

}  // namespace engine
