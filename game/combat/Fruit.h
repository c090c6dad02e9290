#pragma once
// A fruit: it spins while it flies, bursts on the warrior instead of sticking, and sounds by its kind when
// it strikes the shield (watermelon and tomato have their own clips).
#include "game/combat/Projectile.h"

class Fruit : public Projectile {
public:
    float rotateSpeed = 1.f;                         ///< degrees per second about the body's own z axis (template)
    G::FruitType fruitType = G::FruitType::Defualt;  ///< (template)

    bool IsPenetrating() const override { return false; }
    /// Hides the fruit itself, then shows the hit effect and the splash and removes it after `delay`.
    engine::Routine DestroyProjectile(engine::Vec3 fxPos, float delay = 1.f) override;
    std::string Kind() const override;
    /// Turns the body, unless the warrior is dead.
    void RotateSelf();

    void Update() override;

protected:
    void PlayHitSfx() override;
};
