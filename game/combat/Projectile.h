#pragma once
// One arrow or fruit shot at the warrior. The spawner creates it from a template, places it on a circle
// around the warrior's aim point and turns it towards that point (SetPositionAndAngle), then runs its shot
// (Shoot) on itself. Struck by the shield it is blocked: the warrior flinches, a hit sound plays, it dims,
// falls and is removed 1 s later with its hit effect. Reaching the body is the body's business (Character).
//
//   proj->InitWithData(subWave);
//   proj->SetPositionAndAngle(arrow.distance, arrow.angle);   // degrees: 0 above, 90 to +x, -90 to -x
//   spawner->StartRoutine(proj->Shoot(delay, arrow.speed));   // waits `delay`, then flies at `speed`
//
// Each projectile made is recorded in the trace ("spawn") and so is every contact it has ("hit").
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/core/G.h"

namespace engine {
class ClipPlayer;
class MeshRenderer;
class Node;
class Rigidbody;
}  // namespace engine
struct SubWaveData;

class Projectile : public engine::Component {
public:
    /// Where the copies of the splash models come from: this root followed by the model's name.
    static constexpr const char* kSplashTemplates = "Effects/";

    engine::Ref<engine::Rigidbody> rb;                 ///< its own body, found when it is created
    engine::Ref<engine::Node> body;                    ///< the visible model (template)
    engine::Ref<engine::Node> hitFx;                   ///< the hit effect; an arrow's head (template)
    engine::Ref<engine::Node> FxParent;                ///< the flight effects, hidden when it stops (template)
    G::FruitType growingType = G::FruitType::Defualt;  ///< the splash it leaves (template)
    bool touchedByShield = false;
    engine::Ref<engine::Node> greenObj, purpleObj, redObj;  ///< the hidden splash models under "texiao"
    engine::Ref<engine::Node> texiao;
    engine::Ref<engine::MeshRenderer> meshRend;  ///< its own renderer, hidden when it is destroyed
    engine::Ref<engine::ClipPlayer> anim;        ///< the clip player of its first child, if any

    // [SECTION] what the spawner calls
    /// Takes what the sub-wave says about this projectile (an arrow: whether it burns).
    virtual void InitWithData(const SubWaveData& swd);
    /// Puts it `distance` + 1.5 from the warrior's aim point at `angle` degrees (0 straight above, 90 on
    /// the +x side) in the aim point's plane, and turns its -x axis at the aim point.
    void SetPositionAndAngle(float distance, float angle);
    /// Waits `delay` seconds, then flies straight along its -x axis at `speed` units per second.
    engine::Routine Shoot(float delay, float speed);
    /// A random place near the spawner, turned like SetPositionAndAngle (the game does not use it).
    void ResetPosition();

    // [SECTION] what the warrior's body calls
    bool IsTouchedByShield() const { return touchedByShield; }
    /// Arrows stick into the body; fruit burst.
    virtual bool IsPenetrating() const { return true; }
    /// Hides the flight effects (the trail).
    void StopProjectileEffect();
    /// Shows the hit effect at `fxPos` and the splash, then removes the projectile after `delay` seconds.
    virtual engine::Routine DestroyProjectile(engine::Vec3 fxPos, float delay = 1.f);
    void PlayAnim();

    /// The turn about z that placement gave it, degrees (90: flying straight down).
    float AngleZ() const { return angleZ_; }
    /// The kind of projectile as the trace names it.
    virtual std::string Kind() const { return "projectile"; }

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    virtual void PlayHitSfx();
    /// The dimming after a block: each material's alpha steps down over 0.2 s, one after another.
    virtual engine::Routine Albedo();
    virtual void PlayShootSound(float speed);
    /// The creation step of plain projectiles and fruit: body, renderer and the splash models.
    void FindSplashes();

private:
    void SetPosition_(float distance, float angle);
    void SetAngle_();
    void RecordHit(const char* target, bool block) const;
    void ShowSplash();

    float angle_ = 0.f;     // the data angle it was placed at
    float distance_ = 0.f;  // and its data distance
    float angleZ_ = 0.f;
};
