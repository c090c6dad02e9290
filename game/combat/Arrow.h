#pragma once
// An arrow: it sticks into the warrior's body, and a fire arrow burns where it strikes the shield (the
// sound source carried by its head, hitFx) and flies with its own sound.
#include "game/combat/ArrowType.h"
#include "game/combat/Projectile.h"

class Arrow : public Projectile {
public:
    ArrowType arrowType = ArrowType::Normal;

    /// A fire arrow when the sub-wave says so.
    void InitWithData(const SubWaveData& swd) override;
    /// World position of its head (the hit effect's node).
    engine::Vec3 HeadPosition() const;
    std::string Kind() const override { return arrowType == ArrowType::Fire ? "fireArrow" : "arrow"; }

    /// Only its own body: arrows carry no splash and no renderer of their own.
    void Awake() override;

protected:
    void PlayHitSfx() override;
    void PlayShootSound(float speed) override;
};
