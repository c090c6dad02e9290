#pragma once
// A small rigid model and clip makers shared by the animation tests.
//
//   Model
//   └── body
//       ├── arm_R
//       │   └── shield
//       └── head
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace animtest {

using namespace engine;

inline constexpr float kDt = 0.1f;

/// A clip that moves `path` along x from x0 to x1 over `length` seconds.
inline std::shared_ptr<AnimationClip> SlideX(std::string name, std::string path, float x0, float x1,
                                             float length = 1.f) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length);
    clip->AddPositionKey(path, 0.f, {x0, 0.f, 0.f}).AddPositionKey(path, length, {x1, 0.f, 0.f});
    return clip;
}

/// A clip that holds `path` at x (one key).
inline std::shared_ptr<AnimationClip> HoldX(std::string name, std::string path, float x, float length = 1.f) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length);
    clip->AddPositionKey(path, 0.f, {x, 0.f, 0.f});
    return clip;
}

/// The angle in degrees between two rotations.
inline float AngleBetween(const Quat& a, const Quat& b) {
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.f * std::acos(std::min(1.f, d)) * kRad2Deg;
}

/// Lines in the recent log that contain `text`.
inline int LinesWith(const std::string& text) {
    int n = 0;
    for (const LogLine& line : Log::Recent())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

/// The nodes of one test model.
struct Model {
    Node* root = nullptr;
    Node* body = nullptr;
    Node* arm = nullptr;
    Node* shield = nullptr;
    Node* head = nullptr;
};

inline Model MakeModel(World& w, const std::string& name) {
    Model m;
    m.root = w.CreateNode(name);
    m.body = w.CreateNode("body", m.root);
    m.arm = w.CreateNode("arm_R", m.body);
    m.shield = w.CreateNode("shield", m.arm);
    m.head = w.CreateNode("head", m.body);
    return m;
}

struct ModelFixture : ::testing::Test {
    World w;
    Model m;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        m = MakeModel(w, "Model");
    }
    void TearDown() override { Log::SetEcho(true); }

    /// An animator on `model` (the fixture's by default) running `c` (the fixture's controller by default).
    Animator* Animate(Node* model = nullptr, std::shared_ptr<AnimatorController> c = nullptr) {
        auto* a = (model ? model : m.root)->AddComponent<Animator>();
        a->SetController(c ? c : controller);
        return a;
    }
    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) w.Frame(dt);
    }
    float ShieldX() const { return m.shield->localPosition.x; }
};

}  // namespace animtest
