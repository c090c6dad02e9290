/*
 * Runs one effect from start to finish. Simulate settles a pending automatic start, ages the
 * living particles, emits new ones, trims to the cap and last checks whether the effect is over.
 * Ageing comes before emission, so a newborn is first drawn at its birth place with age 0. Rate,
 * bursts and Emit all go through EmitNow, which enforces the cap and seeds the generator.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <climits>

#include "engine/fx/ParticleService.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Keeps a zero or negative duration from making cycles that use up no time.
constexpr float kMinDuration = 0.01f;
// Rate and burst times are compared with this slack, so that 0.1 s frames
// that add up to 0.99999 s still count as a whole second.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

// [SECTION] lifecycle

void ParticleSystem::Awake() { world().GetOrAddService<ParticleService>(world()); }

void ParticleSystem::OnEnable() {
    world().GetOrAddService<ParticleService>(world()).Register(this);
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    // Of may give nullptr, and a service is not created just to leave it.
    if (ParticleService* service = ParticleService::Of(world())) service->Unregister(this);
}

// [SECTION] playback

void ParticleSystem::Play() {
    autoPlayPending_ = false;
    // A non-looping effect past its duration is still Playing until its last particle dies, so
    // Play does nothing then. From Stopping it starts a new cycle beside the particles still
    // alive.
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    emitting_ = true;
    cycleTime_ = 0.f;
    delayLeft_ = std::max(0.f, main.startDelay);
    rateCarry_ = 0.0;
    burstFired_.assign(emission.bursts.size(), 0);
}

// Does not call onStopped itself: the Stopping state lets CheckFinished do so in a later Simulate,
// even when the buffer is cleared here.
void ParticleSystem::Stop(bool clear) {
    autoPlayPending_ = false;
    if (clear) particles_.clear();
    if (state_ == State::Playing) {
        state_ = State::Stopping;
        emitting_ = false;
    }
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { EmitNow(count); }

// A pending automatic start already counts as playing, before the first Simulate carries it out.
bool ParticleSystem::isPlaying() const { return state_ == State::Playing || (autoPlayPending_ && main.playOnAwake); }

// [SECTION] the buffer

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return particleCount();
}

// Copies an edit to the other half of its pair when only one half changed; if both changed, both
// stand as given. Without the copy to the start value, an enabled over-lifetime module would
// overwrite an edited colour or size at the next ageing.
void ParticleSystem::TakeEdits(Particle& in, const Particle& before) const {
    const bool colorChanged = in.color != before.color;
    const bool startColorChanged = in.startColor != before.startColor;
    if (startColorChanged && !colorChanged)
        in.color = in.startColor;
    else if (colorChanged && !startColorChanged)
        in.startColor = in.color;
    const bool sizeChanged = in.size != before.size;
    const bool startSizeChanged = in.startSize != before.startSize;
    if (startSizeChanged && !sizeChanged)
        in.size = in.startSize;
    else if (sizeChanged && !startSizeChanged)
        in.startSize = in.size;
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    size_t n = count < 0 ? in.size() : std::min(static_cast<size_t>(count), in.size());
    const size_t max = static_cast<size_t>(std::max(0, main.maxParticles));
    n = std::min(n, max);
    // Cannot reallocate when `in` views this buffer, since n is then within its capacity; the span
    // stays valid.
    if (particles_.capacity() < n) particles_.reserve(max);
    static const Particle kFresh{};
    // `in` may be this very buffer; every element is read before it is written.
    for (size_t i = 0; i < n; ++i) {
        Particle p = in[i];
        // A slot past the live count is compared with a default particle, so setting just one of
        // color and startColor there fills in the other.
        TakeEdits(p, i < particles_.size() ? particles_[i] : kFresh);
        if (i < particles_.size())
            particles_[i] = p;
        else
            particles_.push_back(p);
    }
    particles_.resize(n);
}

// [SECTION] simulation

void ParticleSystem::Simulate(float dt) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (main.playOnAwake && state_ != State::Playing) Play();
    }
    // A speed of zero or below freezes ageing and emission, while a pending start above still
    // happens.
    dt *= std::max(0.f, main.simulationSpeed);
    if (dt > 0.f) {
        Age(dt);
        if (state_ == State::Playing && emitting_) Emission(dt);
    }
    const size_t max = static_cast<size_t>(std::max(0, main.maxParticles));
    if (particles_.size() > max) particles_.resize(max);  // the cap was lowered
    // Stays last: the callback may destroy this effect, so no member may be touched afterwards.
    CheckFinished();
}

// Works from the start values each time, so the multipliers do not pile up frame after frame. Age
// 1 of lifetime 4 evaluates at t = 0.25.
void ParticleSystem::ApplyOverLifetime(Particle& p) const {
    if (!colorOverLifetime.enabled && !sizeOverLifetime.enabled) return;
    const float t = p.lifetime > 0.f ? Clamp01(p.age / p.lifetime) : 1.f;
    if (colorOverLifetime.enabled) p.color = p.startColor * colorOverLifetime.color.Evaluate(t);
    if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.size.Evaluate(t);
}

void ParticleSystem::Age(float dt) {
    Vec3 gravity(0.f, -kGravity * main.gravityModifier, 0.f);
    // Local particles move in the node's axes, so world down is turned into them; otherwise a
    // tilted node would make its particles fall sideways.
    if (!worldSpace() && main.gravityModifier != 0.f) gravity = glm::inverse(node().rotation()) * gravity;
    const Vec3 pull = gravity * dt;
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        // A dead particle is skipped without advancing `kept`, so later survivors move down over
        // it.
        if (p.age >= p.lifetime) continue;
        p.velocity += pull;
        p.position += p.velocity * dt;
        ApplyOverLifetime(p);
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);  // keeps the order, frees nothing
}

void ParticleSystem::Emission(float dt) {
    float remaining = dt;
    if (delayLeft_ > 0.f) {
        // Only what the delay leaves of the frame reaches the cycle: 0.04 s of delay in a 0.1 s
        // frame leaves 0.06 s to emit in.
        const float used = std::min(delayLeft_, remaining);
        delayLeft_ -= used;
        remaining -= used;
        if (delayLeft_ > 0.f) return;
    }
    const float duration = std::max(main.duration, kMinDuration);
    // Keeps the flags the same length as the bursts, which may be added or removed mid-cycle; a
    // resize clears every flag.
    if (burstFired_.size() != emission.bursts.size()) burstFired_.assign(emission.bursts.size(), 0);
    // One pass covers one cycle or the part of it inside the frame. The limit bounds the work when
    // a long frame spans many short cycles; time left after 64 passes is dropped.
    for (int guard = 0; guard < 64; ++guard) {
        const float step = std::clamp(duration - cycleTime_, 0.f, remaining);
        cycleTime_ += step;
        remaining -= step;
        if (emission.enabled) {
            // The fraction of a particle carries over: a rate of 25 over 0.05 s adds 1.25, so one
            // is born and 0.25 waits for the next step.
            rateCarry_ += static_cast<double>(emission.rateOverTime) * step;
            const int due = static_cast<int>(rateCarry_ + kTimeSlack);
            if (due > 0) {
                rateCarry_ -= due;
                EmitNow(due);
            }
            for (size_t b = 0; b < emission.bursts.size(); ++b) {
                if (burstFired_[b] || emission.bursts[b].time > cycleTime_ + kTimeSlack) continue;
                burstFired_[b] = 1;
                EmitNow(emission.bursts[b].count);
            }
        }
        if (cycleTime_ + kTimeSlack < duration) return;  // the frame ends inside the cycle
        if (!main.looping) {
            emitting_ = false;  // the particles alive live out their lives
            return;
        }
        cycleTime_ = 0.f;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
        // The next cycle's first bursts wait for time to pass in it, as the first cycle's do.
        if (remaining <= kTimeSlack) return;
    }
}

void ParticleSystem::EmitNow(int count) {
    const int max = std::max(0, main.maxParticles);
    if (particles_.capacity() < static_cast<size_t>(max)) particles_.reserve(static_cast<size_t>(max));
    if (particleCount() > max) particles_.resize(static_cast<size_t>(max));  // the cap was just lowered
    // With a cap of 1000 and 990 alive, a request for 50 gives 10.
    count = std::min(count, max - particleCount());
    if (count <= 0) return;
    // Seeding waits for the first birth, so a randomSeed set before then counts and a later change
    // has no effect.
    if (!seeded_) {
        seeded_ = true;
        rng_.Seed(randomSeed != 0 ? randomSeed : static_cast<uint32_t>(world().random().Range(0, INT_MAX)));
    }
    const bool inWorld = worldSpace();
    const Mat4 toWorld = inWorld ? node().localToWorld() : Mat4(1.f);
    // Directions take the rotation alone, so the node's scale moves birth places but does not
    // alter speed.
    const Quat turn = inWorld ? node().rotation() : IdentityQuat();
    for (int n = 0; n < count; ++n) {
        Vec3 position, direction;
        shape.Sample(rng_, position, direction);
        Particle p;
        p.lifetime = main.startLifetime.Draw(rng_);
        const float speed = main.startSpeed.Draw(rng_);
        p.startSize = p.size = main.startSize.Draw(rng_);
        p.startColor = p.color = main.startColor.Draw(rng_);
        // Such a particle is not born, though it has used its draws and its place in `count`.
        if (p.lifetime <= 0.f) continue;
        p.position = inWorld ? Vec3(toWorld * Vec4(position, 1.f)) : position;
        p.velocity = (inWorld ? turn * direction : direction) * speed;
        ApplyOverLifetime(p);
        particles_.push_back(p);
    }
}

void ParticleSystem::CheckFinished() {
    if (state_ == State::Stopped || !particles_.empty()) return;
    if (state_ == State::Playing && emitting_) return;
    // Set before the callback, so that a Play from inside it is not ignored or undone.
    state_ = State::Stopped;
    if (onStopped) {
        auto callback = onStopped;  // a copy: it may replace itself or destroy this effect
        callback();
    }
}

}  // namespace engine
