// The particle system as the game drives it: emission counts at a fixed
// step, the cap, the buffer round trip, the stop callback, spaces, shapes
// and seeded replay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/ParticleService.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Drives particle effects through World frames and compares their live buffer and play state with
// numbers worked out by hand. MakeEffect silences an effect, a test then turns on just what it
// needs and calls Play or Emit, and World::Frame moves it along. Tests that loop over cases build
// a new World for each one, so no clock, random state or particle carries over. Timings lean on
// the 0.1 s step: a particle born in frame 1 has age 0 when that frame ends, so after frame n its
// age is (n - 1) * 0.1 s.
constexpr float kDt = 0.1f;

/// A still, long-lived effect that emits nothing by itself: tests switch on what they need.
ParticleSystem* MakeEffect(World& w, const char* name = "fx") {
    auto* ps = w.CreateNode(name)->AddComponent<ParticleSystem>();
    // With this left on, the effect would start by itself at the first update, before a test had
    // called Play.
    ps->main.playOnAwake = false;
    // Far longer than the simulated time of these tests, so nothing dies unless a test shortens it
    // and particleCount() equals the number of births.
    ps->main.startLifetime = 1000.f;
    ps->main.startSpeed = 0.f;
    ps->emission.rateOverTime = 0.f;
    // Without a shape a particle is born at the node's origin and heads along local +z, which
    // gives the space tests exact positions to compare.
    ps->shape.enabled = false;
    return ps;
}

// Angle between two directions of any length. Neither may be zero, because normalising a zero
// vector gives NaN.
float Degrees(const Vec3& a, const Vec3& b) {
    // Rounding can lift the dot product of two parallel unit vectors just above 1, where acos
    // returns NaN; the clamp turns that into 0 degrees.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)) * kRad2Deg;
}

// The World must be declared before the effect: members are initialised in declaration order and
// MakeEffect already uses w. The effect's node keeps the default name "fx", which the destroy test
// looks up.
struct Effects : ::testing::Test {
    World w;
    ParticleSystem* ps = MakeEffect(w);
    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) w.Frame(dt);
    }
};
}  // namespace

TEST_F(Effects, RateOverTimeEmitsItsCountAtAFixedStep) {
    // One run: at a steady rate and step, the given number of frames must leave exactly the
    // expected number of particles.
    struct Case {
        float rate;
        float dt;
        int frames;
        int expected;
    };
    // Expected is rate * dt * frames with a left-over fraction not emitted: 0.5 * 0.1 * 30 = 1.5
    // gives 1. At 10/s and 0.02 s a frame earns only 0.2 of a particle, so the fraction has to be
    // carried from frame to frame or nothing would ever be born.
    for (Case k : {Case{10.f, 0.02f, 50, 10}, Case{10.f, 0.02f, 25, 5}, Case{10.f, 0.1f, 10, 10},
                   Case{30.f, 1.f / 60.f, 60, 30}, Case{7.f, 0.02f, 50, 7}, Case{0.5f, 0.1f, 30, 1}}) {
        World world;
        ParticleSystem* e = MakeEffect(world);
        e->emission.rateOverTime = k.rate;
        e->Play();
        for (int i = 0; i < k.frames; ++i) world.Frame(k.dt);
        EXPECT_EQ(e->particleCount(), k.expected) << k.rate << "/s, " << k.frames << " frames of " << k.dt;
    }
}

TEST_F(Effects, BurstsFireOncePerCycleAtTheirTimes) {
    ps->main.duration = 1.f;
    // The fixture's effect only lends this list to the effects made in the loop; it is never
    // played here.
    ps->emission.bursts = {{0.f, 5}, {0.5f, 3}};
    struct Step {
        int frame;
        int count;
    };
    // Both modes share the first ten frames and part at frame 11, where the looping effect enters
    // its second cycle.
    for (bool looping : {true, false}) {
        World world;
        ParticleSystem* e = MakeEffect(world);
        e->main.duration = 1.f;
        e->main.looping = looping;
        e->emission.bursts = ps->emission.bursts;
        e->Play();
        // Counts are running totals. Looping: 5 at frame 1, 8 once 0.5 s is reached at frame 5,
        // then 13 at frame 11 and 16 at frame 15; frame 21 adds 5 and frame 25 adds 3, giving 24.
        // Frame 10 ends exactly at 1 s and still shows 8, so the next cycle's first burst belongs
        // to the frame after it. Played once, the total stays at 8.
        const std::vector<Step> steps =
            looping ? std::vector<Step>{{1, 5}, {4, 5}, {5, 8}, {10, 8}, {11, 13}, {15, 16}, {25, 24}}
                    : std::vector<Step>{{1, 5}, {4, 5}, {5, 8}, {10, 8}, {11, 8}, {25, 8}};
        int frame = 0;
        for (Step s : steps) {
            while (frame < s.frame) {
                world.Frame(kDt);
                ++frame;
            }
            EXPECT_EQ(e->particleCount(), s.count) << (looping ? "looping" : "once") << ", frame " << s.frame;
        }
        // After 2.5 s the single cycle is long over, so emission has ended although its 8
        // particles are still alive.
        EXPECT_EQ(e->isEmitting(), looping);
    }
}

TEST_F(Effects, MaxParticlesCapsEveryWayIn) {
    ps->main.maxParticles = 20;
    ps->emission.rateOverTime = 100.f;
    // The first frame asks for 50 from the burst and 10 from the rate (100 * 0.1), three times
    // what the cap allows.
    ps->emission.bursts = {{0.f, 50}};
    ps->Play();
    Run(1);
    EXPECT_EQ(ps->particleCount(), 20);
    Run(5);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 20);
    // Writing a buffer goes through the cap as well: 10 of these 30 are dropped.
    ps->SetParticles(std::vector<Particle>(30));
    EXPECT_EQ(ps->particleCount(), 20);
    // Lowering the cap below the live count removes nothing by itself. The Emit that follows must
    // trim 20 down to 8 and add none on top.
    ps->main.maxParticles = 8;
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 8) << "a lowered cap holds at the next emission";
    ps->main.maxParticles = 5;
    Run(1);
    EXPECT_EQ(ps->particleCount(), 5) << "and at the next update";
}

TEST_F(Effects, TheBufferRoundTripKeepsEditsAndReplacesWhatWasThere) {
    // White and size 1 differ from everything written below, so a value that fell back to the
    // start settings would show.
    ps->main.startColor = Vec4(1.f, 1.f, 1.f, 1.f);
    ps->main.startSize = 1.f;
    ps->Emit(4);
    std::vector<Particle> buffer;
    ASSERT_EQ(ps->GetParticles(buffer), 4);
    const Vec4 red(1.f, 0.f, 0.f, 1.f);
    const Vec4 blue(0.f, 0.f, 1.f, 0.5f);
    for (int i = 0; i < 4; ++i) {
        buffer[i].position = Vec3(static_cast<float>(i), 2.f, 0.f);
        // Two ways to edit a particle: through its start values or through its drawn values. Both
        // have to survive the updates.
        if (i < 3) {
            buffer[i].startColor = red;  // as a line of dots is drawn: start colour and size
            buffer[i].startSize = 0.06f;
        } else {
            buffer[i].color = blue;  // the drawn colour and size edited directly
            buffer[i].size = 0.2f;
        }
    }
    ps->SetParticles(buffer);
    // Several updates, so an edit that an update overwrites is caught, not just one lost by
    // SetParticles.
    Run(3);

    std::vector<Particle> again;
    ASSERT_EQ(ps->GetParticles(again), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again[i].position, Vec3(static_cast<float>(i), 2.f, 0.f)) << i;
        EXPECT_EQ(again[i].color, i < 3 ? red : blue) << i;
        // Whichever of the two was edited, both agree afterwards: the blue written to color has
        // reached startColor too.
        EXPECT_EQ(again[i].startColor, again[i].color) << i;
        EXPECT_FLOAT_EQ(again[i].size, i < 3 ? 0.06f : 0.2f) << i;
    }

    again.resize(2);
    ps->SetParticles(again);
    EXPECT_EQ(ps->particleCount(), 2) << "the effect holds exactly what was written";
    // Source and target are the same storage here; clearing the target before copying would leave
    // 0 particles.
    ps->SetParticles(ps->particleBuffer());
    EXPECT_EQ(ps->particleCount(), 2) << "writing its own buffer back is harmless";
}

TEST_F(Effects, TheStopCallbackFiresExactlyOnceAfterTheLastParticleDied) {
    // One way for an effect to end, with the frame in which onStopped must be heard.
    struct Case {
        const char* name;
        bool looping;
        float lifetime;
        int stopAfter;  // frames before Stop; 0: never
        bool clear;
        int firesAt;
    };
    // Stopping needs both emission to be over and no particle left. Lifetime 0.45 is outlived by
    // the 1 s cycle, so frame 10 decides. Lifetime 1.45 is passed at age 1.5, which is frame 16.
    // Stopped after frame 3, the burst of frame 1 still lives until age 0.5 in frame 6. With clear
    // nothing is left to wait for, so the next update, frame 4, reports it.
    const Case cases[] = {
        {"once, particles die before the cycle ends", false, 0.45f, 0, false, 10},
        {"once, particles outlive the cycle", false, 1.45f, 0, false, 16},
        {"looping, stopped", true, 0.45f, 3, false, 6},
        {"looping, stopped and cleared", true, 0.45f, 3, true, 4},
    };
    for (const Case& k : cases) {
        World world;
        ParticleSystem* e = MakeEffect(world);
        e->main.duration = 1.f;
        e->main.looping = k.looping;
        e->main.startLifetime = k.lifetime;
        e->emission.bursts = {{0.f, 3}};
        // A list instead of a flag, so that a second call within the 40 frames makes the
        // comparison fail.
        std::vector<int> fired;
        e->onStopped = [&] { fired.push_back(static_cast<int>(world.time().frameCount())); };
        e->Play();
        for (int frame = 1; frame <= 40; ++frame) {
            world.Frame(kDt);
            if (frame == k.stopAfter) {
                e->Stop(k.clear);
                EXPECT_FALSE(e->isPlaying()) << k.name;
                // This holds even when the particles were cleared: the change to stopped, and with
                // it the callback, waits for the next update.
                EXPECT_FALSE(e->isStopped()) << k.name << ": stopping, not stopped yet";
            }
        }
        EXPECT_EQ(fired, std::vector<int>{k.firesAt}) << k.name;
        EXPECT_TRUE(e->isStopped()) << k.name;
        EXPECT_EQ(e->particleCount(), 0) << k.name;

        e->Play();
        for (int frame = 0; frame < 40 && fired.size() < 2; ++frame) {
            world.Frame(kDt);
            // A looping effect never ends alone, so it is told to stop. Repeating the call every
            // frame must not hold the end back.
            if (k.looping) e->Stop();
        }
        EXPECT_EQ(fired.size(), 2u) << k.name << ": Play arms it again";
    }
}

TEST_F(Effects, AStopCallbackMayDestroyItsEffect) {
    ps->main.looping = false;
    ps->main.duration = 0.3f;
    ps->main.startLifetime = 0.25f;
    ps->emission.bursts = {{0.f, 2}};
    int calls = 0;
    // Taken before the run, since the effect may not be asked for its node once the callback has
    // destroyed it.
    Node* node = &ps->node();
    ps->onStopped = [&] {
        ++calls;
        w.Destroy(node);
    };
    ps->Play();
    // The two particles pass 0.25 s in frame 4, so several updates still follow the destruction.
    // From here on ps dangles and only the World is queried.
    Run(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.Find("fx"), nullptr);
    ASSERT_NE(ParticleService::Of(w), nullptr) << "the World keeps its service";
    EXPECT_TRUE(ParticleService::Of(w)->systems().empty()) << "the effect left it";
}

TEST_F(Effects, StopLetsParticlesLiveOutWhileClearRemovesThem) {
    ps->emission.rateOverTime = 10.f;
    ps->main.startLifetime = 0.55f;
    ps->Play();
    // At 10/s each 0.1 s frame emits one particle, and 0.55 s lets these first ones live through
    // the run.
    Run(5);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    Run(1);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped()) << "still living out";
    EXPECT_LE(ps->particleCount(), alive);
    EXPECT_GT(ps->particleCount(), 0);
    // Seven frames after Stop even the youngest particle is about 0.7 s old, past its 0.55 s.
    Run(6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Run(3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    Run(1);
    // Exactly one is the new frame's own birth (10 * 0.1), so Clear neither stopped emission nor
    // left an old particle behind.
    EXPECT_EQ(ps->particleCount(), 1) << "Clear alone keeps emitting";
}

TEST_F(Effects, StartDelayHoldsTheFirstBurst) {
    ps->main.startDelay = 0.35f;
    ps->emission.bursts = {{0.f, 4}};
    ps->Play();
    Run(3);
    EXPECT_EQ(ps->particleCount(), 0);
    // The clock starts at minus the delay: after three frames it reads about -0.05 and the effect
    // counts as playing. The fourth frame crosses zero and fires the burst due at time 0.
    EXPECT_LT(ps->time(), 0.f);
    EXPECT_TRUE(ps->isPlaying());
    Run(1);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(Effects, ParticlesMoveWithGravityInTheirSpace) {
    struct Case {
        SimulationSpace space;
        Vec3 turn;      // the effect node's Euler degrees
        float expectY;  // stored velocity y after 5 aging steps of 0.1 s
    };
    // Gravity adds 9.81 * 0.1 to the speed per step, so 4.905 after five. It pulls along world
    // down, while Local particles store velocity in the node's axes: turned 180 degrees about z,
    // the same pull reads as +4.905.
    for (Case k : {Case{SimulationSpace::World, {0.f, 0.f, 0.f}, -9.81f * 0.5f},
                   Case{SimulationSpace::Local, {0.f, 0.f, 0.f}, -9.81f * 0.5f},
                   Case{SimulationSpace::Local, {0.f, 0.f, 180.f}, 9.81f * 0.5f}}) {
        World world;
        ParticleSystem* e = MakeEffect(world);
        e->main.gravityModifier = 1.f;
        e->main.simulationSpace = k.space;
        e->node().SetLocalEulerAngles(k.turn);
        // Emit works without Play, and the particle is still aged and moved by the frames that
        // follow.
        e->Emit(1);
        for (int i = 0; i < 5; ++i) world.Frame(kDt);
        EXPECT_NEAR(e->particleBuffer()[0].velocity.y, k.expectY, 1e-3f) << "turn z " << k.turn.z;
    }
}

TEST_F(Effects, WorldSpaceParticlesStayPutAndLocalOnesFollowTheirNode) {
    struct Case {
        SimulationSpace space;
        Vec3 stored;  // after the node moved from (2, 0, 0) to (7, 0, 0)
    };
    for (Case k : {Case{SimulationSpace::World, {2.f, 0.f, 0.f}}, Case{SimulationSpace::Local, {0.f, 0.f, 0.f}}}) {
        World world;
        ParticleSystem* e = MakeEffect(world);
        e->main.simulationSpace = k.space;
        e->main.startSpeed = 3.f;
        e->node().localPosition = {2.f, 0.f, 0.f};
        e->node().SetLocalEulerAngles({0.f, 90.f, 0.f});  // local +z is world +x
        e->Emit(1);
        Particle born = e->particleBuffer()[0];
        EXPECT_EQ(e->worldSpace(), k.space == SimulationSpace::World);
        // The same birth direction in two notations: the turned node's +z is written as (3, 0, 0)
        // in world axes and stays (0, 0, 3) in its own.
        const Vec3 expectVelocity = k.space == SimulationSpace::World ? Vec3(3.f, 0.f, 0.f) : Vec3(0.f, 0.f, 3.f);
        EXPECT_NEAR(glm::length(born.velocity - expectVelocity), 0.f, 1e-4f);
        // The second particle is born at rest, so the position read after the frame shows only
        // what the node's jump did to it.
        e->main.startSpeed = 0.f;
        e->Clear();
        e->Emit(1);
        e->node().localPosition = {7.f, 0.f, 0.f};
        world.Frame(kDt);
        // A World particle keeps (2, 0, 0), the place of its birth. A Local one keeps (0, 0, 0)
        // relative to the node and so has travelled with it to x = 7.
        EXPECT_NEAR(glm::length(e->particleBuffer()[0].position - k.stored), 0.f, 1e-4f);
    }
}

TEST_F(Effects, ColourAndSizeOverLifetimeScaleTheStartValues) {
    ps->main.startLifetime = 1.f;
    ps->main.startColor = Vec4(1.f, 0.5f, 0.f, 1.f);
    ps->main.startSize = 2.f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = ColorGradient::FadeOut();
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = FloatCurve::Between(1.f, 0.f);
    ps->Emit(1);
    // The curves already apply at birth, before any frame has run.
    EXPECT_FLOAT_EQ(ps->particleBuffer()[0].color.w, 1.f);
    // Five frames are half the 1 s lifetime, so both curves stand at 0.5: alpha 1 * 0.5 = 0.5 and
    // size 2 * 0.5 = 1.
    Run(5);
    const Particle& p = ps->particleBuffer()[0];
    EXPECT_NEAR(p.color.w, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.y, 0.5f, 1e-4f) << "the colour itself is kept";
    EXPECT_NEAR(p.size, 1.f, 1e-4f);
    EXPECT_EQ(p.startColor, Vec4(1.f, 0.5f, 0.f, 1.f));
}

TEST_F(Effects, ShapesBoundWhereParticlesAreBornAndWhereTheyHead) {
    // A shape with the test that each particle born from it must pass.
    struct Case {
        const char* name;
        ParticleShape shape;
        // A plain function pointer only takes lambdas without captures, so the predicates repeat
        // the radii and angles as literals; change them together with the shapes.
        bool (*fits)(const Particle&);
    };
    auto sphere = [] {
        ParticleShape s;
        s.type = ParticleShapeType::Sphere;
        s.radius = 2.f;
        return s;
    };
    // Radius 0 puts every birth at the apex, while a positive radius spreads births over a disc at
    // z = 0.
    auto cone = [](float radius) {
        ParticleShape s;
        s.type = ParticleShapeType::Cone;
        s.radius = radius;
        s.angle = 30.f;
        return s;
    };
    ParticleShape shell = sphere();
    shell.emitFromShell = true;
    ParticleShape box;
    box.type = ParticleShapeType::Box;
    // Full edge lengths: births lie within 1, 2 and 3 of the centre.
    box.boxSize = {2.f, 4.f, 6.f};
    const Case cases[] = {
        {"sphere", sphere(),
         [](const Particle& p) {
             // Born inside and heading straight outward. The tenth of a degree is needed because
             // acos is coarse near 1: a cosine one float step below 1 already reads as about 0.02
             // degrees.
             return glm::length(p.position) <= 2.f + 1e-4f && Degrees(p.position, p.velocity) < 0.1f;
         }},
        {"sphere shell", shell, [](const Particle& p) { return std::abs(glm::length(p.position) - 2.f) < 1e-4f; }},
        {"cone from a point", cone(0.f),
         [](const Particle& p) { return p.position == Vec3(0.f) && Degrees(p.velocity, Forward()) <= 30.01f; }},
        {"cone from a disc", cone(1.f),
         [](const Particle& p) {
             return p.position.z == 0.f && glm::length(p.position) <= 1.f + 1e-4f &&
                    Degrees(p.velocity, Forward()) <= 30.01f;
         }},
        {"box", box,
         [](const Particle& p) {
             return std::abs(p.position.x) <= 1.f && std::abs(p.position.y) <= 2.f && std::abs(p.position.z) <= 3.f &&
                    p.velocity == Vec3(0.f, 0.f, 1.f);
         }},
    };
    for (const Case& k : cases) {
        World world;
        ParticleSystem* e = MakeEffect(world);
        // This replaces the whole struct, including the enabled flag that MakeEffect cleared, so
        // it relies on a new ParticleShape being enabled.
        e->shape = k.shape;
        e->main.startSpeed = 1.f;
        e->Emit(300);
        float spread = 0.f;
        for (const Particle& p : e->particleBuffer()) {
            EXPECT_TRUE(k.fits(p)) << k.name << " at " << p.position.x << ", " << p.position.y << ", " << p.position.z;
            // Distance and angle are simply added, because either may be zero for a shape: the
            // point cone varies only in direction, the box only in position.
            spread = std::max(spread, glm::length(p.position - e->particleBuffer()[0].position) +
                                          Degrees(p.velocity, e->particleBuffer()[0].velocity));
        }
        EXPECT_GT(spread, 0.5f) << k.name << ": births are spread, not all alike";
    }
}

TEST_F(Effects, ASeededWorldReplaysItsEffectsExactly) {
    // Replays one effect from nothing and returns its final particles. The World is seeded before
    // the effect exists, so no draw can come from an unseeded state.
    auto run = [](uint32_t worldSeed, uint32_t effectSeed) {
        World world;
        world.random().Seed(worldSeed);
        ParticleSystem* e = MakeEffect(world);
        e->randomSeed = effectSeed;
        e->shape.enabled = true;
        e->shape.type = ParticleShapeType::Sphere;
        // Ranges for speed, lifetime and colour make each birth depend on random draws, so a draw
        // taken out of order changes the result.
        e->main.startSpeed = MinMaxFloat(1.f, 3.f);
        e->main.startLifetime = MinMaxFloat(0.5f, 1.5f);
        e->main.startColor = MinMaxColor(Vec4(1.f, 0.f, 0.f, 1.f), Vec4(0.f, 0.f, 1.f, 1.f));
        e->emission.rateOverTime = 40.f;
        e->Play();
        // Two seconds at four births per frame outlast the longest lifetime of 1.5 s, so deaths
        // and the slots they free are replayed too.
        for (int i = 0; i < 20; ++i) world.Frame(kDt);
        std::vector<Particle> out;
        e->GetParticles(out);
        return out;
    };
    // Exact comparison on purpose: a replay has to match to the last bit, not nearly.
    auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].position != b[i].position || a[i].color != b[i].color || a[i].lifetime != b[i].lifetime)
                return false;
        return true;
    };
    const auto first = run(7, 0);
    // Two empty results would also count as the same.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(same(first, run(7, 0)));
    EXPECT_FALSE(same(first, run(8, 0)));
    EXPECT_TRUE(same(run(7, 99), run(8, 99))) << "a fixed effect seed ignores the World's";
}

TEST_F(Effects, PlayOnAwakeIsDecidedAtTheNextUpdate) {
    auto* autoPlay = w.CreateNode("auto")->AddComponent<ParticleSystem>();
    auto* optedOut = w.CreateNode("out")->AddComponent<ParticleSystem>();
    optedOut->main.playOnAwake = false;  // set after the component woke: still counts
    w.templates().Register("Fx/Trail", [](Node& root) { root.AddComponent<ParticleSystem>(); });
    auto* stoppedAtOnce = w.Instantiate("Fx/Trail")->GetComponent<ParticleSystem>();
    // Called before the first update, Stop must cancel the start that was still pending.
    stoppedAtOnce->Stop();
    Run(2);
    EXPECT_TRUE(autoPlay->isPlaying());
    EXPECT_GT(autoPlay->particleCount(), 0);
    EXPECT_FALSE(optedOut->isPlaying());
    EXPECT_EQ(optedOut->particleCount(), 0);
    EXPECT_FALSE(stoppedAtOnce->isPlaying());
    EXPECT_EQ(stoppedAtOnce->particleCount(), 0);

    // Shown again after it finished, an effect that plays on awake starts over.
    autoPlay->Stop(true);
    Run(1);
    ASSERT_TRUE(autoPlay->isStopped());
    // The round trip through inactive makes the effect eligible to play on awake again; the start
    // itself still comes with the update below.
    autoPlay->node().SetActive(false);
    autoPlay->node().SetActive(true);
    Run(1);
    EXPECT_TRUE(autoPlay->isPlaying());
}

TEST_F(Effects, TheBufferKeepsItsStorageOnceItReachedTheCap) {
    ps->main.maxParticles = 64;
    ps->main.startLifetime = MinMaxFloat(0.1f, 0.5f);
    ps->emission.rateOverTime = 400.f;
    ps->shape.enabled = true;
    ps->Play();
    Run(3);
    ASSERT_GE(ps->particles().capacity(), 64u);
    const Particle* storage = ps->particles().data();
    for (int i = 0; i < 100; ++i) {
        w.Frame(kDt);
        ASSERT_EQ(ps->particleBuffer().data(), storage) << "frame " << i;
    }
}
