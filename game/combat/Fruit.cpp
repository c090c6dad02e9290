/*
 * Adds to Projectile what sets a fruit apart: it spins its body each frame, names its kind for the
 * trace, picks the hit sound and hides the body before the base class's removal runs.
 */
#include "game/combat/Fruit.h"

#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Warrilor.h"

std::string Fruit::Kind() const {
    switch (fruitType) {
        case G::FruitType::Green:
            return "watermelon";
        case G::FruitType::Red:
            return "tomato";
        case G::FruitType::Purple:
            return "grape";
        case G::FruitType::Defualt:
            break;
    }
    return "fruit";
}

void Fruit::Update() { RotateSelf(); }

void Fruit::RotateSelf() {
    Warrilor* warrior = Warrilor::OfScene();
    if (warrior && warrior->IsDead()) return;  // which also stops the spawner
    if (body) body->Rotate({0.f, 0.f, rotateSpeed * time().deltaTime()});
}

void Fruit::PlayHitSfx() {
    AudioManager* audio = AudioManager::instance;
    if (fruitType == G::FruitType::Green) {
        if (audio) audio->PlaySfx(audio->watermelonSfx);
    } else if (fruitType == G::FruitType::Red) {
        if (audio) audio->PlaySfx(audio->tomatoSfx);
    } else {
        // Purple and Defualt fruit fall back to the base projectile's sound.
        Projectile::PlayHitSfx();
    }
}

engine::Routine Fruit::DestroyProjectile(engine::Vec3 fxPos, float delay) {
    // Hidden before the wait, since the base routine may keep the node for the length of delay.
    if (body) body->SetActive(false);
    co_await Projectile::DestroyProjectile(fxPos, delay);
}
