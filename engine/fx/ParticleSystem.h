#pragma once
// ParticleSystem: a particle effect on a node (sparks, blood, fireworks, the
// dots of a drawn line). It emits by rate and bursts within cycles of
// `main.duration`, moves its particles with gravity, ages them, and offers
// its buffer to the renderer through ParticleView. The World's
// ParticleService advances it after Update, in scaled time unless
// main.useUnscaledTime.
//
// Life of an effect:
//   Play()      starts a cycle (after main.startDelay); a playing effect ignores it
//   Stop()      ends emission; the particles alive live out their lives
//   Stop(true)  ends emission and removes them (Clear() removes them only)
//   onStopped   runs once when an effect has stopped and its last particle is
//               gone: after Stop, or when a non-looping effect finished its
//               duration. Play arms it again.
// With main.playOnAwake the effect plays whenever it becomes active, decided
// at the next update (so settings made right after AddComponent count, and a
// Play or Stop before then wins).
//
// Reading and writing particles: GetParticles copies the buffer out,
// SetParticles replaces it (at most main.maxParticles). `color`/`size` are
// what is drawn, `startColor`/`startSize` what a particle was born with; an
// edit of either one is taken (a changed colour becomes the start colour too,
// a changed start colour shows at once).
//
// No allocation per frame: the buffer reserves main.maxParticles on the
// first birth (and again only when that setting grows).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/fx/ParticleModules.h"
#include "engine/fx/ParticleView.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component, public ParticleView {
public:
    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    /// Glowing effects add their light (fire, sparks); others blend by alpha.
    bool additiveBlending = false;
    /// Fixed seed for this effect's draws; 0 draws one from the World's Random at creation.
    uint32_t randomSeed = 0;
    std::function<void()> onStopped;

    // [SECTION] playback
    void Play();
    void Stop(bool clear = false);
    /// Removes every particle; emission goes on.
    void Clear();
    /// Emits `count` particles now, playing or not (up to main.maxParticles).
    void Emit(int count);
    bool isPlaying() const;
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    /// Never played, or stopped and its last particle is gone (Emit alone does not change it).
    bool isStopped() const { return state_ == State::Stopped && !isPlaying(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle (negative during the start delay).
    float time() const { return delayLeft_ > 0.f ? -delayLeft_ : cycleTime_; }

    // [SECTION] the buffer
    /// Copies the live particles into `out` (reusing its storage); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles with the first `count` of `in` (all when negative).
    void SetParticles(std::span<const Particle> in, int count = -1);

    /// Moves the effect on by `dt` seconds; the service calls it once per frame.
    void Simulate(float dt);

    // [SECTION] ParticleView
    std::span<const Particle> particleBuffer() const override { return particles_; }
    /// The buffer itself, its storage included.
    const PoolVector<Particle>& particles() const { return particles_; }
    bool worldSpace() const override { return main.simulationSpace == SimulationSpace::World; }
    const Node& viewNode() const override { return node(); }
    bool additive() const override { return additiveBlending; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Stopping };
    void Age(float dt);
    void Emission(float dt);
    void EmitNow(int count);
    void ApplyOverLifetime(Particle& p) const;
    void TakeEdits(Particle& in, const Particle& before) const;
    void CheckFinished();

    PoolVector<Particle> particles_;
    PoolVector<uint8_t> burstFired_;  // per burst, in the current cycle
    ParticleRandom rng_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool autoPlayPending_ = false;
    bool seeded_ = false;  // seeded at the first birth, from randomSeed or the World's Random
    float cycleTime_ = 0.f;
    float delayLeft_ = 0.f;
    double rateCarry_ = 0.0;
};

}  // namespace engine
