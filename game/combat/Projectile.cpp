/*
 * Carries a projectile from placement through flight to removal. Placement sets the position first
 * and the turn from it, and the shot later flies along the turned -x axis, so Shoot relies on
 * SetPositionAndAngle having run. Contacts arrive in OnCollisionEnter, where touchedByShield
 * separates the first shield contact, which brings the warrior's reaction, sound, feedback and
 * dimming, from later ones. Once that flag is set, a contact also starts the removal routine,
 * which shows the effects, waits and destroys the node.
 */
#include "game/combat/Projectile.h"

#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Haptics.h"
#include "game/combat/SpawnTimings.h"
#include "game/combat/Warrilor.h"
#include "game/feedback/Feedback.h"

// [SECTION] creation

void Projectile::Awake() { FindSplashes(); }

void Projectile::FindSplashes() {
    // The body and renderer are looked up before the early return below, so a scene without
    // "texiao" still gives a projectile that can fly and collide; it just leaves no splash.
    rb = node().GetComponent<engine::Rigidbody>();
    meshRend = node().GetComponent<engine::MeshRenderer>();
    texiao = world().FindIncludingInactive("texiao");
    if (!texiao) return;
    greenObj = texiao->Find("fx_green");
    purpleObj = texiao->Find("fx_purple");
    redObj = texiao->Find("fx_red");
    for (engine::Node* model : {greenObj.get(), purpleObj.get(), redObj.get()})
        if (model) model->SetActive(false);
}

void Projectile::Start() {
    if (node().childCount() > 0) anim = node().GetChild(0)->GetComponent<engine::ClipPlayer>();
}

void Projectile::InitWithData(const SubWaveData&) {}

// [SECTION] placement and the shot

void Projectile::SetPositionAndAngle(float distance, float angle) {
    angle_ = angle;
    distance_ = distance;
    // The position must come first, because SetAngle_ reads it. A data distance of 10 at 90
    // degrees puts the node 11.5 to the +x side, level with the aim point, while distance_ keeps
    // the plain 10.
    SetPosition_(distance + spawn::kStartBeyond, angle);
    SetAngle_();
}

void Projectile::SetPosition_(float distance, float angle) {
    Warrilor* warrior = Warrilor::OfScene();
    const engine::Vec3 t = warrior ? warrior->GetTargetPoint() : engine::Vec3(0.f);
    const float r = angle * 3.14159265f / 180.f;
    node().SetPosition({t.x + std::sin(r) * distance, t.y + std::cos(r) * distance, t.z});
}

// The one-argument arctangent: exact for data angles strictly between -90 and 90, which the data check
// holds the game data to.
void Projectile::SetAngle_() {
    Warrilor* warrior = Warrilor::OfScene();
    const engine::Vec3 t = warrior ? warrior->GetTargetPoint() : engine::Vec3(0.f);
    const engine::Vec3 d = t - node().position();
    // The result is 90 minus the placement angle. At 45 degrees both parts of d are equal and
    // negative, the ratio is 1, the arctangent 45 degrees and the turn -45 + 90 = 45, which points
    // the -x axis down and left at the warrior.
    angleZ_ = std::atan(d.x / d.y) * -57.29578f + 90.f;
    node().SetLocalEulerAngles({0.f, 0.f, angleZ_});
}

void Projectile::ResetPosition() {
    // The upper bounds are exclusive: a is a whole number from -5 to 4 and b is 0 or 1. angle_ and
    // distance_ keep their earlier values.
    const float a = static_cast<float>(G::Rng().Range(-5, 5));
    const float b = static_cast<float>(G::Rng().Range(0, 2));
    node().localPosition = {a, b, 0.f};
    SetAngle_();
}

engine::Routine Projectile::Shoot(float delay, float speed) {
    engine::Trace& trace = world().trace();
    // Recorded before the wait, so a projectile that is destroyed before its launch still appears
    // in the trace.
    if (trace.on())
        trace.Record("spawn", {{"name", node().name},
                               {"kind", Kind()},
                               {"angle", angle_},
                               {"distance", distance_},
                               {"speed", speed},
                               {"delay", delay}});
    // The shot runs on the spawner: the projectile may be gone by the time the delay is over.
    engine::Ref<Projectile> self = this;
    co_await engine::Wait(delay);
    if (!self) co_return;
    PlayShootSound(speed);
    // The direction is read after the delay, so it follows the turn the node has at launch, not
    // the one it had when the routine began.
    if (rb) rb->SetVelocity(-node().TransformDirection(engine::Right()) * speed);
}

void Projectile::PlayShootSound(float speed) {
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    if (speed >= 5.f)
        audio->PlaySfx(AudioGroup::ArrowShootFlyFast);
    else
        audio->PlaySfx(audio->slowArrow);
}

// [SECTION] contacts

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    engine::Node* other = collision.other;
    if (!other || !rb) return;
    const bool shield =
        other->tag == G::TAG_SHIELD || (collision.collider && collision.collider->node().tag == G::TAG_SHIELD);
    const bool ground = other->tag == G::TAG_GROUND;
    // One block per projectile: a second touch of the shield is still recorded as "shield", but
    // with block false and no reaction from the warrior.
    const bool block = !touchedByShield && shield;
    if (block) {
        touchedByShield = true;
        if (Warrilor* warrior = Warrilor::OfScene()) warrior->Hurted();
        PlayHitSfx();
        // If the struck node itself lacks the shield tag, the tag was found through the collider,
        // so the collider cannot be null here.
        engine::Node& struck = other->tag == G::TAG_SHIELD ? *other : collision.collider->node();
        Feedback::Block(world(), struck, collision.point, Kind() == "fireArrow");
        engine::Vec3 v = rb->velocity();
        // A vertical speed of -3 becomes -5 and 0 becomes 2, while -5 or faster is left alone.
        if (std::fabs(v.y) < 5.f) {
            v.y += v.y >= 0.f ? 2.f : -2.f;  // a slow projectile gets an extra vertical kick
            rb->SetVelocity(v);
        }
        StartRoutine(Albedo());
    }
    RecordHit(shield ? "shield" : ground ? "ground" : "other", block);
    if (!ground) Haptics::Feedback(rb->velocity().y / 5.f);
    rb->useGravity = true;
    // The flag may come from an earlier contact, so a blocked projectile landing on the ground
    // starts this again. One that reaches the ground without touching the shield is not removed
    // here.
    if (touchedByShield) StartRoutine(DestroyProjectile(collision.point, 1.f));
}

void Projectile::RecordHit(const char* target, bool block) const {
    engine::Trace& trace = world().trace();
    if (trace.on())
        trace.Record("hit", {{"name", node().name}, {"kind", Kind()}, {"target", target}, {"block", block}});
}

void Projectile::PlayHitSfx() {
    if (AudioManager* audio = AudioManager::instance) audio->PlaySfx(AudioGroup::ArrowHitShield);
}

engine::Routine Projectile::Albedo() {
    if (!body) co_return;
    engine::PoolVector<engine::MeshRenderer*> renderers;  // made on every hit: in reused storage
    body->ForEachComponentInChildren<engine::MeshRenderer>([&](engine::MeshRenderer* r) { renderers.push_back(r); },
                                                           true);
    for (engine::MeshRenderer* renderer : renderers) {
        engine::Ref<engine::MeshRenderer> live = renderer;
        engine::Material& material = renderer->material();
        material.transparent = true;
        const engine::Vec4 c = material.color;
        float timer = 0.f;
        // The timer restarts for each renderer and alpha is 1 minus the timer, so a material ends
        // near 0.8, dimmed rather than invisible. Three renderers take about 0.6 s in turn.
        do {
            timer += time().deltaTime();
            co_await engine::EndOfFrame();
            if (!live) break;
            material.color = {c.x, c.y, c.z, 1.f - timer};
        } while (timer < 0.2f);
    }
}

// [SECTION] the end

void Projectile::StopProjectileEffect() {
    if (FxParent) FxParent->SetActive(false);
}

void Projectile::PlayAnim() {
    if (anim) anim->Play("gongjian");
}

engine::Routine Projectile::DestroyProjectile(engine::Vec3 fxPos, float delay) {
    StopProjectileEffect();
    PlayAnim();
    if (hitFx) {
        hitFx->SetActive(true);
        hitFx->SetPosition(fxPos);
    }
    ShowSplash();
    if (meshRend) meshRend->SetEnabled(false);
    // The node lives on through the delay so that the effects can be seen; the splash copy hangs
    // under "texiao" and does not go with it.
    co_await engine::Wait(delay);
    world().Destroy(&node());  // a second destroy routine finding it gone is harmless
}

// The splash is a fresh copy of the model's own template, standing where the model stands under "texiao".
void Projectile::ShowSplash() {
    engine::Node* model = growingType == G::FruitType::Green    ? greenObj.get()
                          : growingType == G::FruitType::Purple ? purpleObj.get()
                          : growingType == G::FruitType::Red    ? redObj.get()
                                                                : nullptr;
    if (!model || !texiao) return;
    engine::Node* copy = world().Instantiate(std::string(kSplashTemplates) + model->name, texiao.get());
    if (!copy) return;
    copy->localPosition = model->localPosition;
    copy->localRotation = model->localRotation;
    copy->localScale = model->localScale;
    copy->SetActive(true);
}
