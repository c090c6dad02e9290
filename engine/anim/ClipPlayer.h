#pragma once
// ClipPlayer: plays one clip at a time on a model, for simple animations
// (a launcher's recoil, a shield's idle spin, an arrow's flutter) that need
// no state machine. It writes only the properties its clip keys.
//
//   auto* player = node->AddComponent<ClipPlayer>();
//   player->AddClip(spin);            // the first clip added is the current one
//   player->wrapMode = ClipWrapMode::Loop;
//   player->Play("spin");
//
// With playAutomatically the current clip starts whenever the player becomes
// active, at the next update: settings made right after AddComponent still
// count, and a Play or Stop before that update (a Stop right after
// Instantiate) wins.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimEventHandlers.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PartBinder.h"

namespace engine {

enum class ClipWrapMode {
    Once,          ///< plays to the end, holds the last pose and stops
    Loop,          ///< starts over at the end
    PingPong,      ///< plays forwards, then backwards, and so on
    ClampForever,  ///< holds the last pose and counts as playing until stopped
};

class ClipPlayer : public AnimatedComponent {
public:
    bool playAutomatically = true;
    ClipWrapMode wrapMode = ClipWrapMode::Once;
    /// Playback rate; 0 holds the pose, negative plays backwards.
    float speed = 1.f;
    /// Called for every clip event, after its named handler.
    std::function<void(const ClipEvent&)> onEvent;

    /// Adds a clip under `name` (its own name when empty); the first one added becomes current.
    void AddClip(ClipRef clip, std::string name = {});
    bool HasClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }
    /// Makes `name` the current clip without playing it; unknown names are logged once.
    void SetClip(std::string_view name);
    /// The current clip's name (empty when there is none).
    std::string_view clipName() const;

    /// Plays the current clip from its start; false without one.
    bool Play();
    /// Makes `name` current and plays it from its start; false (logged once) when unknown.
    bool Play(std::string_view name);
    /// Stops; the pose stays where it is and the next Play starts over.
    void Stop();
    /// True while playing (or about to start automatically).
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const { return IsPlaying() && clipName() == name; }
    /// Seconds into the current clip (ping-pong: along the forward-and-back path).
    float time() const;
    /// Moves to `seconds` into the current clip; the pose follows at the next update.
    void SetTime(float seconds);

    /// Handles clip events named `name` (replacing an earlier handler of that name).
    void SetEventHandler(std::string name, std::function<void(const ClipEvent&)> fn);

    /// Moves on by `dt` seconds (before speed) and writes the pose; the service calls it.
    void Advance(float dt) override;

protected:
    void OnEnable() override;

private:
    struct Entry {
        std::string name;
        ClipRef clip;
        PoolVector<int> trackPart;
    };
    void Rebind();
    void CollectEvents(const AnimationClip& clip, double from, double to);
    double Phase() const;
    void Report(const std::string& key, std::string_view message) const;

    // Every arrow has its own player: its lists take reused storage (engine/scene/BlockPool.h).
    PoolVector<Entry> clips_;
    int current_ = -1;
    bool playing_ = false;
    bool autoPlayPending_ = false;
    bool bound_ = false;
    double time_ = 0.0;  // normalized; ping-pong counts each leg as one
    PartBinder binder_;
    PoolVector<PartPose> pose_;
    PoolVector<const ClipEvent*> pending_;
    AnimEventHandlers handlers_;
    mutable std::vector<std::string> reported_;
};

}  // namespace engine
