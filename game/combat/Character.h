#pragma once
// The outfit model's own component (on the model's root, with the body's trigger volume): it mounts the
// chosen shield in the hand, notices the projectiles that reach the body, and runs the death.
//
// A projectile not deflected by the shield that enters the trigger volume reaches the body: an arrow
// sticks in it, a fruit bursts, blood flies; the first one kills the warrior. The death he dies follows
// the way the projectile flew (its turn about z from placement): from his right he falls to his left,
// from his left to his right, from above (80 to 100 degrees) behind him.
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Node;
class ParticleSystem;
}  // namespace engine
class JueSeController;
class Projectile;

class Character : public engine::Component {
public:
    /// Where shield templates live: this root followed by the shield record's name.
    static constexpr const char* kShieldTemplates = "Shields/Models/";

    bool isDie = false;                                     ///< killed in this level; never cleared
    engine::Ref<engine::Node> shield;                       ///< the shield model shown
    engine::Ref<engine::ParticleSystem> bloodFx;            ///< (scene)
    engine::Ref<engine::Node> bodyMesh;                     ///< the part arrows stick into (scene)
    engine::Ref<engine::Node> shieldContainer;              ///< the hand mount (scene)
    std::map<int, engine::Ref<engine::Node>> shieldGoDict;  ///< shield index -> model built, reused
    engine::Ref<JueSeController> jueSeController;           ///< (scene)
    engine::Ref<engine::Collider> bodyTrigger;              ///< the trigger volume the projectiles reach (scene)

    /// The death a projectile turned `z` degrees about z brings: "right" above 100, "behind" from 80 to 100,
    /// "left" below 80 (90 is straight down).
    static const char* DeathSide(float z);
    /// The template path of the shield of shop index `index`: "Shields/Models/1" while the game data is not
    /// loaded (and, logged once, for an index the loaded data does not have).
    static std::string ShieldPath(int index);

    /// Mounts the shield of the stored "shield_index": a model shown before is shown again, else one is
    /// made from its template. On the model's first frame and whenever the shop changes the shield.
    void ExchangeShield();
    /// A projectile reached the body (see the file comment).
    void TakeArrow(Projectile& proj);
    /// The shield drops from the hand: it falls under physics and is let go 0.2 s later.
    void DetachShield();
    void DetachShield_();
    /// Switches the trigger volume off: no more projectiles reach the body.
    void CloseCollider();
    /// Destroys this outfit model.
    void DestoryTran();
    bool IsDie() const { return isDie; }
    /// Slow motion and the camera pulling back, then the controller hears of the death again.
    engine::Routine Die();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    void ChooseDeath(float z);
};
