// The physics step at the game's busiest: 60 arrows in flight (thin dynamic
// bodies with continuous collision and the swept test) around a kinematic
// shield swinging at 720 degrees per second, with a floor, the warrior's body
// trigger and a few static posts. Arrows that are blocked, fall or fly off are
// shot again, so every step sees the same load. One iteration is one frame of
// one fixed step; run with --benchmark_repetitions for a median.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kArrows = 60;
const Vec3 kPivot(0.f, 1.f, 0.f);

struct Swing : Component {
    void FixedUpdate() override { node().Rotate({0.f, 720.f * kStep, 0.f}); }
};

// Keeps every arrow flying: one that is blocked, slowed or far away is shot again.
struct Archers : Component {
    std::vector<Node*> arrows;
    std::vector<int> age;

    void Shoot(size_t i) {
        Random& r = world().random();
        float a = r.Range(0.f, 6.2831853f);
        Vec3 from = kPivot + Vec3(std::sin(a) * 7.f, r.Range(-0.5f, 1.5f), std::cos(a) * 7.f);
        Vec3 aim = kPivot + Vec3(r.Range(-0.6f, 0.6f), r.Range(-0.4f, 0.4f), r.Range(-0.6f, 0.6f));
        Node* n = arrows[i];
        n->SetPosition(from);
        n->LookAt(aim);
        auto* rb = n->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity(n->forward() * r.Range(15.f, 40.f));
        rb->SetAngularVelocity(Vec3(0.f));
        age[i] = 0;
    }
    void FixedUpdate() override {
        for (size_t i = 0; i < arrows.size(); ++i) {
            Vec3 offset = arrows[i]->position() - kPivot;
            float speed = glm::length(arrows[i]->GetComponent<Rigidbody>()->velocity());
            if (++age[i] > 60 || glm::length(offset) > 8.f || speed < 5.f) Shoot(i);
        }
    }
};

// Blocked arrows drop, as the game's do.
struct Arrow : Component {
    void OnCollisionEnter(const Collision&) override { node().GetComponent<Rigidbody>()->useGravity = true; }
};

struct Scene {
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>();

    Scene() {
        world.random().Seed(7);
        world.CreateNode("floor")->AddComponent<BoxCollider>(Vec3(30.f, 1.f, 30.f), Vec3(0.f, -0.5f, 0.f));
        for (int i = 0; i < 4; ++i) {
            Node* post = world.CreateNode("post");
            post->SetPosition({i < 2 ? -4.f : 4.f, 1.f, i % 2 ? -4.f : 4.f});
            post->AddComponent<CapsuleCollider>(0.3f, 2.f);
        }
        Node* body = world.CreateNode("body");
        body->SetPosition(kPivot);
        body->AddComponent<CapsuleCollider>(0.35f, 1.8f)->isTrigger = true;

        Node* pivot = world.CreateNode("pivot");
        pivot->SetPosition(kPivot);
        pivot->AddComponent<Swing>();
        Node* shield = world.CreateNode("shield", pivot);
        shield->tag = "Shield";
        shield->localPosition = Vec3(0.f, 0.f, 0.9f);
        shield->AddComponent<BoxCollider>(Vec3(1.2f, 1.2f, 0.1f));
        shield->AddComponent<Rigidbody>()->isKinematic = true;

        auto* archers = world.CreateNode("archers")->AddComponent<Archers>();
        for (int i = 0; i < kArrows; ++i) {
            Node* n = world.CreateNode("arrow");
            n->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.8f));
            n->AddComponent<Rigidbody>(0.1f);
            n->AddComponent<Arrow>();
            archers->arrows.push_back(n);
            archers->age.push_back(0);
            archers->Shoot(archers->arrows.size() - 1);
        }
        for (int i = 0; i < 100; ++i) world.Frame(kStep);  // into the steady state
    }
};

}  // namespace

static void BM_PhysicsStepSixtyArrows(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.world.Frame(kStep);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepSixtyArrows)->Unit(benchmark::kMicrosecond);

// The throw line's ray cast: a bouncing line among a squad of twelve.
static void BM_RaycastBouncingLine(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>();
    for (int i = 0; i < 12; ++i) {
        Node* enemy = world.CreateNode("enemy");
        enemy->layer = 10;
        enemy->SetPosition({static_cast<float>(i % 4) * 1.5f - 2.25f, 0.f, 6.f + static_cast<float>(i / 4) * 1.5f});
        enemy->AddComponent<CapsuleCollider>(0.35f, 1.8f);
    }
    world.CreateNode("floor")->AddComponent<BoxCollider>(Vec3(30.f, 1.f, 30.f), Vec3(0.f, -1.5f, 0.f));
    world.Frame(kStep);
    float angle = 0.f;
    for (auto _ : state) {
        Vec3 origin(0.f, 0.f, 0.f), dir(std::sin(angle), 0.f, std::cos(angle));
        angle = angle > 0.5f ? -0.5f : angle + 0.01f;
        RaycastHit hit;
        for (int bounce = 0; bounce < 8 && physics.Raycast(origin, dir, INFINITY, 1u << 10, hit); ++bounce) {
            dir = dir - 2.f * glm::dot(dir, hit.normal) * hit.normal;
            origin = hit.point;
        }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastBouncingLine)->Unit(benchmark::kMicrosecond);
