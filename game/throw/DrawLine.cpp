/*
 * Turns touch calls into an aim and the aim into a throw. Each move clears `path`, traces it again
 * and rebuilds `drawList` from its corners, so a release throws along the line last drawn. The
 * release copies those corners to `flight_`, and a routine carries the shield along the copy over
 * the following physics steps. The camera's pose is taken in Awake, ahead of the lift, because the
 * end of the flight restores it.
 */
#include "game/throw/DrawLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/combat/Warrilor.h"
#include "game/core/CameraTrace.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/feedback/Feedback.h"
#include "game/throw/DotCloud.h"
#include "game/throw/EnemyDatas.h"
#include "game/ui/PlayUI.h"

namespace {

constexpr float kLiftStep = 0.01f;    // up and forward, per frame
constexpr double kLiftTime = 0.3;     // game seconds
constexpr double kAfterFlight = 2.0;  // real seconds between the flight's end and GameOver
// Frame times are summed from floats: 15 frames of 0.02 fall short of 0.3 by a hair and must count as 0.3.
constexpr double kTimeSlack = 1e-6;
// A segment needs the steps of 0.35 whose sum reaches its length; a length that is a whole number of steps
// but for float error takes no extra step.
constexpr float kStepSlack = 1e-4f;

engine::Node* MainCameraNode(const engine::World& w) {
    engine::Camera* main = engine::Camera::MainCamera(w);
    return main ? &main->node() : nullptr;
}

// Destroyed children can still be listed under their parent, so the plain child count could report
// a shield that is already gone.
int LiveChildren(const engine::Node& n) {
    int count = 0;
    for (const auto& child : n.children()) count += child->destroyed() ? 0 : 1;
    return count;
}

}  // namespace

DrawLine* DrawLine::instance = nullptr;

// [SECTION] hooks

void DrawLine::Awake() {
    // The first line to wake keeps the slot; OnDestroy empties it only for its holder, so a second
    // one going away leaves it intact.
    if (!instance) instance = this;
    if (engine::Node* camera = MainCameraNode(world())) {
        oringinCamPos = camera->position();
        originCameraEulerAngle = camera->eulerAngles();
    }
}

void DrawLine::Start() {
    particle = node().GetComponent<engine::ParticleSystem>();
    if (!particle) engine::LogError("DrawLine: '", node().name, "' has no particle effect for the dots");
    drawList.clear();
    enemysLocObj = world().Find("Enemys_Location");
    if (!enemysLocObj) engine::LogError("DrawLine: the scene has no 'Enemys_Location'");
}

void DrawLine::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// [SECTION] the touch

void DrawLine::ControlStart(engine::Vec2 startPos) {
    if (Flying()) return;  // the shield is away: no second throw of the same carrier
    const engine::Node* holder = world().Find("dunPai_parent");
    if (!holder || LiveChildren(*holder) == 0) return;  // no shield in hand
    StartRoutine(CamereMove());
    if (GameManager* gm = GameManager::instance) {
        if (gm->playUI) gm->playUI->ShowArrowGuide(false);
        if (gm->warrilor) gm->warrilor->YubeiAnim();
    }
    lastPos = startPos;
    isOperate = true;
    isMove = false;
    angle = 0.f;
}

void DrawLine::ControlMove(engine::Vec2 curPoint) {
    if (!isOperate) return;
    isMove = true;
    // Only the side counts, not the distance: x going from 100 to 180 turns the aim by 1 degree,
    // as 100 to 101 does. Comparing with the previous call rather than the press lets a reversed
    // finger turn the aim back at once.
    if (curPoint.x < lastPos.x)
        angle -= 1.f;
    else if (curPoint.x > lastPos.x)
        angle += 1.f;
    lastPos = curPoint;
    // The trace appends to the path's lists and resets only `isOnlyLine`; without this the corners
    // of the previous aim would stay in front of the new ones.
    path.Clear();
    DrawLines(Origin(), Direction(angle), true);
}

void DrawLine::ControlEnd() {
    if (!isOperate || !isMove) return;
    if (GameManager* gm = GameManager::instance)
        if (gm->warrilor) gm->warrilor->DiuDunAnim();
    engine::Node* holder = world().Find("dunPai_parent");
    engine::Node* launcher = world().Find("dunPos");
    engine::Node* carrier = launcher && launcher->childCount() > 0 ? launcher->GetChild(0) : nullptr;
    if (!carrier) engine::LogError("DrawLine: the scene has no carrier (the first child of 'dunPos')");
    if (carrier) {
        // Empties the carrier before the new shield is parented; the other way round the loop
        // would destroy that shield too.
        for (const auto& child : carrier->children()) world().Destroy(child.get());
        if (engine::Node* shield = holder ? HeldShield(*holder) : nullptr) {
            shield->SetParent(carrier, false);
            shield->localPosition = engine::Vec3(0.f);
            shield->localScale = engine::Vec3(1.f);
            shield->localRotation = engine::IdentityQuat();
            // HeldShield falls back to hidden models when no child is active, so the shield may
            // arrive here inactive.
            shield->SetActive(true);
            if (auto* spin = shield->GetComponent<engine::ClipPlayer>()) spin->Play();
        }
        Feedback::Throw(world(), *carrier);
    }
    // The run and the record both read the path of this drag, and both happen even without a
    // carrier.
    EnemyRun();
    RecordThrow();
    if (!path.finishList.empty()) {
        // The routine reads the corners over many steps; its own copy keeps a later trace into
        // `path` from changing them under way.
        flight_ = path.finishList;
        flying_ = StartRoutine(move(carrier));
    }
    if (particle) particle->Clear();
    isOperate = false;
    isMove = false;
}

// An active child wins at once. Otherwise the stored index, counted from 0, picks the name: index
// 3 looks for "4(Clone)". Null when the holder has no live child.
engine::Node* DrawLine::HeldShield(const engine::Node& holder) const {
    engine::Node* first = nullptr;
    engine::Node* named = nullptr;
    const std::string name = std::to_string(Prefs::Get(StoredKeys::ShieldIndex) + 1) + "(Clone)";
    for (const auto& child : holder.children()) {
        if (child->destroyed()) continue;
        if (child->activeSelf()) return child.get();  // the one in use shows; the others are hidden models
        if (!first) first = child.get();
        if (!named && child->name == name) named = child.get();
    }
    return named ? named : first;
}

// [SECTION] the line

void DrawLine::DrawLines(engine::Vec3 originVec, engine::Vec3 direct, bool isFirst) {
    // Appends to `path`, so the caller clears it first. `isFirst` adds the origin as a corner and
    // lets a first hit on the key enemy make the chain.
    path.DrawLines(PathScene(), originVec, direct, isFirst);
    PlottingParticles();
}

void DrawLine::PlottingParticles() {
    drawList.clear();
    const std::vector<engine::Vec3>& corners = path.finishList;
    // Written as `i + 1 < size` so that an empty list draws nothing; `size() - 1` would wrap
    // around. A segment of length 1 gets 6 dots, the last at 0.75.
    for (size_t i = 0; i + 1 < corners.size(); ++i) AssemblyDrawList(corners[i], corners[i + 1]);
    DrawPointCloud();
}

void DrawLine::AssemblyDrawList(engine::Vec3 a, engine::Vec3 b) { DotCloud::AddSegment(a, b, kDotSpacing, drawList); }

void DrawLine::DrawPointCloud() {
    if (particle) DotCloud::Show(*particle, drawList, kDotColor, kDotSize, allParticles);
}

void DrawLine::EnemyRun() {
    // A chain takes in every live member, so nobody is left to run.
    if (path.isOnlyLine || !enemysLocObj) return;
    runners_.clear();
    for (const auto& child : enemysLocObj->children())
        if (!child->destroyed()) runners_.push_back(child.get());
    for (const auto& hit : path.enemyList) {
        auto it = std::find(runners_.begin(), runners_.end(), hit.get());
        // A path can bounce off the same member twice; the second time it is no longer found and
        // nothing is erased.
        if (it != runners_.end()) runners_.erase(it);
    }
    for (engine::Node* runner : runners_)
        if (auto* member = runner->GetComponent<EnemyDatas>())
            StartRoutine(member->MoveEnemy(runner->position().x >= 0.f));  // outwards; x = 0 runs to +x
    Feedback::SquadRuns(world(), static_cast<int>(runners_.size()));
}

// [SECTION] the aim

engine::Vec3 DrawLine::Origin() const { return node().position() + engine::Vec3(0.f, kRaise, 0.f); }

engine::Vec3 DrawLine::Direction(float degrees) const {
    return engine::AngleAxis(degrees, engine::Up()) * node().forward();
}

ThrowPath::Scene DrawLine::PathScene() const {
    ThrowPath::Scene scene;
    scene.physics = world().GetService<engine::PhysicsWorld>();
    // TracePath may be called before Start has found the squad, hence the second lookup.
    scene.squad = enemysLocObj ? enemysLocObj.get() : world().Find("Enemys_Location");
    // The level being played: its key enemy does not change while the player aims.
    scene.keyId = GameManager::instance ? GameManager::instance->curLevelData.point
                                        : G::dc.gd.GetLevelData(Prefs::Get(StoredKeys::Level)).point;
    scene.base = node().position();
    return scene;
}

void DrawLine::TracePath(float degrees, ThrowPath& out) const { out.Trace(PathScene(), Origin(), Direction(degrees)); }

bool DrawLine::Flying() const { return flying_.valid() && !flying_.done(); }

void DrawLine::RecordThrow() const {
    engine::Trace& trace = world().trace();
    if (!trace.on()) return;
    nlohmann::json points = nlohmann::json::array();
    for (const engine::Vec3& p : path.finishList) points.push_back({p.x, p.y, p.z});
    nlohmann::json ids = nlohmann::json::array();
    // `chain` rather than `enemyList`, which stays empty when the first hit is the key enemy.
    // Nodes without EnemyDatas are left out, so there can be fewer ids than chain entries.
    for (const auto& member : path.chain)
        if (const EnemyDatas* e = member ? member->GetComponent<EnemyDatas>() : nullptr) ids.push_back(e->id);
    trace.Record(
        "throw",
        {{"angle", angle}, {"points", points}, {"bounces", path.bounces()}, {"key", path.isOnlyLine}, {"ids", ids}});
}

// [SECTION] routines

engine::Routine DrawLine::CamereMove() {
    // Held as a Ref because the camera may be destroyed during a wait; it is checked again after
    // each frame.
    const engine::Ref<engine::Node> camera = MainCameraNode(world());
    if (!camera) co_return;
    CameraTrace::Record(camera.get(), "lift", "begin");
    engine::Vec3 at = camera->position();
    double elapsed = 0.0;
    for (;;) {
        elapsed += time().deltaTime();
        // The step is per frame and not scaled by time, so the height depends on the frame rate:
        // 15 frames of 0.02 s lift by 0.15. Forward here is the world's z, whichever way the
        // camera looks.
        at.y += kLiftStep;
        at.z += kLiftStep;
        camera->SetPosition(at);
        co_await engine::NextFrame();
        if (!camera) co_return;
        if (elapsed >= kLiftTime - kTimeSlack) break;
    }
    co_await engine::EndOfFrame();
    CameraTrace::Record(camera.get(), "lift", "end");
}

// The carrier is moved by the segments, never put onto the corners. Without a carrier (or once it is gone)
// the level still ends.
engine::Routine DrawLine::move(engine::Ref<engine::Node> shiledTran) {
    for (size_t i = 0; i + 1 < flight_.size() && shiledTran; ++i) {
        const engine::Vec3 dir = flight_[i + 1] - flight_[i];
        const float dist = glm::length(dir);
        // Two equal corners give no direction, and dividing by their distance would spoil the
        // carrier's position.
        if (!(dist > 0.f)) continue;
        const engine::Vec3 step = dir / dist * kFlightStep;
        // A segment of length 1 needs 2.86 steps and gets 3, which is 1.05 units; the 0.05 too
        // much is carried into the next segment.
        const int steps = static_cast<int>(std::ceil(dist / kFlightStep - kStepSlack));
        for (int s = 0; s < steps && shiledTran; ++s) {
            shiledTran->SetPosition(shiledTran->position() + step);
            co_await engine::FixedStep();
        }
    }
    if (shiledTran) shiledTran->SetActive(false);
    // Real time, so a changed game speed does not stretch the wait. Flying() stays true through
    // it, which keeps new presses out until the phase has changed.
    co_await engine::WaitRealtime(kAfterFlight);
    if (engine::Node* camera = MainCameraNode(world())) {
        camera->SetPosition(oringinCamPos);
        camera->SetEulerAngles(originCameraEulerAngle);
        CameraTrace::Record(camera, "back", "cut");
        Feedback::CameraBack(world());
    }
    if (GameManager* gm = GameManager::instance) gm->gp = GamePhase::GameOver;
}
