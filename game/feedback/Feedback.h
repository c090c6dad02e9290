#pragma once
// Feedback at the moments that matter, on screen and in sound. A block shakes the picture, lights the shield
// and throws sparks in its colours. The thrown shield whooshes, whirrs and leaves a trail; each squad member
// it strikes gets a wooden knock, a burst and a small punch of the picture, and thumps down; from the throw
// to the fireworks something is always heard. The victory panel's badge pops and its reward counts up while
// coins fly to the counter. A death stings; the revive countdown ticks each second.
//
// It never moves the game: its randomness comes from a generator of its own (never the World's), it acts
// in the draw pass only (the renderer's view kick, particles and sound sources on a node of its own,
// draw-only scales, texts that run behind the game's for a moment) and it changes nothing the game or the
// bot reads. Each thing it does is recorded in the trace as an "fx" event on the frame it happens, e.g.
//   {"event":"fx","kind":"block_shake","pixels":10,"seconds":0.15,"fire":false}
//   {"event":"fx","kind":"sound","clip":"impactKnock2"}
// so that a run without it (the program's --no-fx) has the same trace but for those lines.
//
// Boot adds it to the World as a service; the game calls the static entry points below, which do nothing
// in a World without it.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/fx/ParticleRandom.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Service.h"

namespace engine {
class Node;
class World;
}  // namespace engine
class FeedbackAudio;
class FxParticles;
class ResultUI;
class RewardShow;
class ScreenKick;
class ShieldFlash;
class ShieldTrail;

class Feedback : public engine::Service {
public:
    Feedback(engine::World& world, uint32_t seed);
    ~Feedback() override;
    static Feedback* Of(const engine::World& world);

    // [SECTION] the moments (each does nothing in a World without feedback)
    /// A projectile blocked by `shield` at `point`; a fire arrow's block shakes harder.
    static void Block(engine::World& world, engine::Node& shield, engine::Vec3 point, bool fire);
    /// The shield leaves the hand, carried by `carrier` until the flight's end hides it.
    static void Throw(engine::World& world, engine::Node& carrier);
    /// `runners` squad members missed by the line start running off.
    static void SquadRuns(engine::World& world, int runners);
    /// The flying shield strikes the squad member `member` (its root), of record `id`.
    static void Struck(engine::World& world, engine::Node& member, int id);
    /// The camera is put back after the flight.
    static void CameraBack(engine::World& world);
    /// The warrior sets off on his run to the next platform.
    static void WarriorRuns(engine::World& world);
    /// The victory panel `result` opened, `reward` credited.
    static void Victory(engine::World& world, ResultUI& result, int reward);
    /// The warrior is dead.
    static void Death(engine::World& world);
    /// The revive countdown shows its next second.
    static void Countdown(engine::World& world);

    /// The kick the picture is drawn with this frame (also without a renderer: tests read it).
    const engine::Renderer::ViewKick& kick() const { return kick_; }

    void LateUpdate(float dt, float unscaledDt) override;
    void BeforeSceneUnload() override;

private:
    struct Later {
        float left;
        bool realTime;
        long long asked;  // the frame it was asked in: its time counts from the next one
        std::function<void()> act;
    };
    /// The fields are built before the call: callers ask Tracing() first, so that an untraced run makes none.
    void Record(const char* kind, nlohmann::json fields = nullptr) const;
    bool Tracing() const;
    void After(float seconds, bool realTime, std::function<void()> act);
    void OnBlock(engine::Node& shield, engine::Vec3 point, bool fire);
    void OnThrow(engine::Node& carrier);
    void OnStruck(engine::Node& member, int id);
    void OnFlightOver();
    void OnVictory(ResultUI& result, int reward);
    float PictureHeight() const;

    engine::World& world_;
    engine::ParticleRandom rng_;
    engine::Ref<engine::Node> home_;
    std::unique_ptr<FeedbackAudio> audio_;
    std::unique_ptr<FxParticles> particles_;
    std::unique_ptr<ScreenKick> screenKick_;
    std::unique_ptr<ShieldFlash> flash_;
    std::unique_ptr<ShieldTrail> trail_;
    std::unique_ptr<RewardShow> reward_;
    std::vector<Later> later_;
    engine::Renderer::ViewKick kick_;
    std::vector<engine::Ref<engine::Node>> fallen_;  // squad members struck since the throw
};
