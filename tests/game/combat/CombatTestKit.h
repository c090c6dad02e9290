#pragma once
// What the fight's tests share: the play scene with physics, whose spawner creates nothing of its own (the
// sub-waves of the test data are empty), so that a test shoots exactly the projectiles it means, steers
// the shield with touches through engine::Input and reads what happened from the trace.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/Character.h"
#include "game/combat/Projectile.h"
#include "game/combat/Warrilor.h"
#include "game/content/ProjectileBuilder.h"
#include "game/core/GameManager.h"
#include "game/data/SubWaveData.h"
#include "tests/game/GameTestKit.h"

namespace combatkit {

/// The screen x of the finger's rest: where every drag of these tests begins.
inline constexpr float kCentreX = 270.f;
inline constexpr float kFingerY = 300.f;

class CombatWorld {
public:
    CombatWorld() { g.world->AddService<engine::PhysicsWorld>(); }
    ~CombatWorld() { g.world->Shutdown(); }

    /// Boots the play scene with empty sub-waves (and the data changed by `edit`) and runs until the warrior
    /// is dressed (0.2 s in) and the opening slide is over.
    void Boot(const std::function<void(nlohmann::json&)>& edit = {}) {
        g.UseData([&](nlohmann::json& data) {
            for (auto& s : data["subWaves"]) {
                s["arrows"] = nlohmann::json::array();
                s["delays"] = nlohmann::json::array();
                s["backgroundArrows"] = nlohmann::json::array();
                s["backgroundArrowsDelay"] = nlohmann::json::array();
            }
            if (edit) edit(data);
        });
        g.Boot();
        g.Frames(30);
    }
    /// Boots and starts play (phase Play: touches steer the shield).
    void BootAndPlay() {
        Boot();
        g.gm()->GameStart();
        g.Frames(1);
    }

    GameManager* gm() const { return g.gm(); }
    Warrilor* warrior() const { return g.gm()->warrilor; }
    Character* body() const { return &*warrior()->character; }
    engine::Animator* animator() const { return warrior()->GetCharacterAni(); }
    engine::Vec3 aim() const { return warrior()->GetTargetPoint(); }

    /// A projectile of template `path` made and launched as the spawner does it.
    Projectile* Shoot(const std::string& path, float angle, float distance, float speed, float delay = 0.f,
                      bool fire = false) {
        ArrowSpawner* spawner = &*g.gm()->arrowSpawner;
        engine::Node* node = g.world->Instantiate(path, &spawner->node());
        if (!node) return nullptr;
        node->name = "projectile" + std::to_string(made_++);
        auto* proj = node->GetComponent<Projectile>();
        SubWaveData swd;
        swd.isFireArrow = fire ? 1 : 0;
        proj->InitWithData(swd);
        proj->SetPositionAndAngle(distance, angle);
        spawner->StartRoutine(proj->Shoot(delay, speed));
        return proj;
    }
    Projectile* ShootArrow(float angle, float distance = 3.f, float speed = 8.f, float delay = 0.f) {
        return Shoot(ProjectileBuilder::ArrowTemplates()[0], angle, distance, speed, delay);
    }

    // [SECTION] the finger
    void Press(float x) {
        g.world->input().FingerDown(0, {x, kFingerY});
        g.Frames(1);
    }
    void MoveTo(float x) {
        g.world->input().FingerMove(0, {x, kFingerY});
        g.Frames(1);
    }
    void Release() {
        g.world->input().FingerUp(
            0, {g.world->input().touchCount() ? g.world->input().GetTouch(0).position.x : 0.f, kFingerY});
        g.Frames(1);
    }
    /// A whole drag of `dx` pixels from the centre, held there.
    void DragAndHold(float dx) {
        Press(kCentreX);
        MoveTo(kCentreX + dx);
    }

    // [SECTION] the trace
    std::vector<engine::TraceEvent> Events(const char* kind) const { return g.world->trace().Of(kind); }
    /// The hits of the projectile named `name`, as "target" texts in order.
    std::vector<std::string> HitsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& e : Events("hit"))
            if (e.fields["name"] == name) out.push_back(e.fields["target"]);
        return out;
    }
    int Count(const char* kind) const { return static_cast<int>(Events(kind).size()); }
    /// The clips of the sounds played so far, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (auto& e : Events("sound"))
            if (e.fields["action"] == "play" && e.fields.value("source", "") != "bgm") out.push_back(e.fields["clip"]);
        return out;
    }
    /// How many sounds so far have a clip name that starts with `prefix`.
    int SoundsLike(const std::string& prefix) const {
        int n = 0;
        for (const std::string& clip : Sounds()) n += clip.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    testkit::GameWorld g;

private:
    int made_ = 0;
};

}  // namespace combatkit
