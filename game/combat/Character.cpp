/*
 * Mounts the shield model chosen in the stored preferences, and turns a projectile reaching the
 * body into a hit and, the first time, a death. OnTriggerEnter hands unblocked projectiles to
 * TakeArrow, which sticks or bursts them and plays the hit's effects. While isDie is still false
 * it also stops the spawner, releases the shield, picks the death from the projectile's angle and
 * starts Die. Steps delayed through Invoke are named by string, so Awake registers them.
 */
#include "game/combat/Character.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Haptics.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/JueSeController.h"
#include "game/combat/Projectile.h"
#include "game/combat/Warrilor.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

namespace {

// The warrior wearing this model: its parent's (a fresh warrior of the enemy tour has its own), else the
// scene's.
Warrilor* WearerOf(const engine::Node& model) {
    if (model.parent())
        if (auto* w = model.parent()->GetComponent<Warrilor>()) return w;
    return Warrilor::OfScene();
}

void StopClip(engine::Node& model) {
    if (auto* clip = model.GetComponent<engine::ClipPlayer>()) clip->Stop();
}

}  // namespace

// The look-up key is one higher than the stored index: index 0 reads key 1. With no shields
// loaded, or no record under that key, the path ends in "1".
std::string Character::ShieldPath(int index) {
    const GameData& gd = G::dc.gd;
    if (gd.shields.empty()) return std::string(kShieldTemplates) + "1";  // the game data is not loaded yet
    const Shields* record = gd.shieldDict.Get(index + 1);
    return std::string(kShieldTemplates) + (record ? record->name : "1");
}

void Character::Awake() {
    DefineOperation("ExchangeShield", [this] { ExchangeShield(); });
    DefineOperation("CloseCollider", [this] { CloseCollider(); });
    DefineOperation("DetachShield_", [this] { DetachShield_(); });
}

void Character::Start() { ExchangeShield(); }

// [SECTION] the shield

void Character::ExchangeShield() {
    if (!shieldContainer) return;
    for (auto& child : shieldContainer->children()) child->SetActive(false);
    const int k = Prefs::Get(StoredKeys::ShieldIndex);
    engine::Node* model = nullptr;
    // A model is instantiated once per index and afterwards only shown or hidden; an entry whose
    // node has been destroyed tests false and is built anew.
    if (auto it = shieldGoDict.find(k); it != shieldGoDict.end() && it->second) {
        model = it->second.get();
        model->SetActive(true);
    } else {
        model = world().Instantiate(ShieldPath(k), shieldContainer.get());  // an unknown template is logged
        if (!model) return;
        shieldGoDict[k] = model;
    }
    StopClip(*model);
    shield = model;
    if (jueSeController) jueSeController->SetShield(model);
}

// Physics takes over the shield at once, but it keeps its parent for another 0.2 s, until
// DetachShield_ clears it.
void Character::DetachShield() {
    if (Warrilor* warrior = WearerOf(node())) warrior->Unfreeze();
    if (shield)
        if (auto* body = shield->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    Invoke("DetachShield_", 0.2f);
}

void Character::DetachShield_() {
    if (shield) shield->SetParent(nullptr);
}

void Character::CloseCollider() {
    if (bodyTrigger) bodyTrigger->SetEnabled(false);
}

void Character::DestoryTran() { world().Destroy(&node()); }

// [SECTION] projectiles reaching the body

void Character::OnTriggerEnter(const engine::TriggerContact& contact) {
    auto* proj = contact.other ? contact.other->GetComponent<Projectile>() : nullptr;
    // A projectile the shield has touched counts as blocked, even if it goes on into the body.
    if (!proj || proj->IsTouchedByShield()) return;
    TakeArrow(*proj);
}

void Character::TakeArrow(Projectile& proj) {
    const float z = proj.AngleZ();  // the turn placement gave it, taken before the body carries it
    const engine::Vec3 at = bodyMesh ? bodyMesh->position() : node().position();
    if (proj.IsPenetrating()) {
        engine::Node& arrow = proj.node();
        if (bodyMesh) {
            arrow.SetParent(bodyMesh.get());
            arrow.localPosition = engine::Vec3(0.f);
        }
        if (proj.rb) {
            proj.rb->SetVelocity(engine::Vec3(0.f));
            proj.rb->isKinematic = true;
        }
        // With its colliders off, the stuck arrow sets off no further contacts while the body
        // carries it.
        for (engine::Collider* c : arrow.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
        proj.StopProjectileEffect();
    } else {
        // The call is virtual, so a fruit hides its body first; the routine runs on the
        // projectile, not on this model.
        proj.StartRoutine(proj.DestroyProjectile(at, 1.f));
    }
    if (AudioManager* audio = AudioManager::instance) audio->PlaySfx(audio->arrowHitMan, 0.f, 1.f);
    if (bloodFx) {
        bloodFx->node().SetPosition(at);
        bloodFx->node().SetActive(true);
        bloodFx->Play();
    }
    Haptics::Feedback(0.5f);
    engine::Trace& trace = world().trace();
    if (trace.on())
        trace.Record("hit", {{"name", proj.node().name}, {"kind", proj.Kind()}, {"target", "body"}, {"block", false}});

    if (isDie) return;  // later arrows only stick and bleed
    // The trigger stays on for 0.8 s after the fatal hit, so arrows already in flight can still
    // reach the body.
    Invoke("CloseCollider", 0.8f);
    GameManager* gm = GameManager::instance;
    if (gm) gm->GameOver();
    isDie = true;
    if (gm && gm->arrowSpawner) gm->arrowSpawner->Stop();  // nothing more flies behind the screens that follow
    DetachShield();
    ChooseDeath(z);
    StartRoutine(Die());
}

// Both limits belong to "behind": 80 and 100 give "behind", 100.5 gives "right", and anything
// below 80, negative angles included, gives "left".
const char* Character::DeathSide(float z) { return z > 100.f ? "right" : z >= 80.f ? "behind" : "left"; }

void Character::ChooseDeath(float z) {
    Warrilor* warrior = WearerOf(node());
    if (!warrior) return;
    const std::string side = DeathSide(z);
    if (side == "right")
        warrior->SetRightDie();
    else if (side == "behind")
        warrior->SetBehindDie();
    else
        warrior->SetLeftDie();
}

engine::Routine Character::Die() {
    time().timeScale = 0.5f;
    const float duration = 1.f, distance = 0.5f;
    float timer = 0.f;
    engine::Camera* main = engine::Camera::MainCamera(world());
    engine::Ref<engine::Node> camera = main ? &main->node() : nullptr;
    const engine::Vec3 c = camera ? camera->position() : engine::Vec3(0.f);
    while (timer < duration) {
        timer += time().deltaTime();
        co_await engine::EndOfFrame();
        if (!camera) continue;
        // Each position is computed from the starting point c, not added to the last one: at 0.25
        // s z is c.z - 0.625, at 0.75 s c.z - 1.25, and about c.z - 1.5 at the end.
        const float z = timer < duration * 0.5f ? c.z - distance - distance * timer / duration
                                                : c.z - distance - 2.f * distance * timer / duration;
        camera->SetPosition({c.x, c.y, z});
    }
    co_await engine::Wait(3.0);
    // The second GameOver call of a death; TakeArrow makes the first at the moment of the hit.
    if (GameManager* gm = GameManager::instance) gm->GameOver();
}
