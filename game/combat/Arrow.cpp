/*
 * Gives arrows their fire or normal kind from the sub-wave data and picks their sounds by it,
 * handing the rest to Projectile. InitWithData has to run before the sounds, or a fire arrow is
 * still treated as normal.
 */
#include "game/combat/Arrow.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/data/SubWaveData.h"

void Arrow::Awake() { rb = node().GetComponent<engine::Rigidbody>(); }

void Arrow::InitWithData(const SubWaveData& swd) {
    arrowType = swd.isFireArrow == 1 ? ArrowType::Fire : ArrowType::Normal;
}

engine::Vec3 Arrow::HeadPosition() const { return hitFx ? hitFx->position() : node().position(); }

void Arrow::PlayHitSfx() {
    // The audio setting is checked here for the burning only; the base hit sound is requested in
    // every case.
    if (arrowType == ArrowType::Fire && Prefs::Get(StoredKeys::Audio) == 1 && hitFx) {
        // The burning goes on where the arrow struck, with the hit effect that is shown right after.
        if (auto* burning = hitFx->GetComponent<engine::AudioSource>()) {
            burning->SetEnabled(true);
            burning->Play();
        }
    }
    Projectile::PlayHitSfx();
}

void Arrow::PlayShootSound(float speed) {
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    if (arrowType == ArrowType::Fire)
        audio->PlaySfx(AudioGroup::FireArrowShoot);
    else
        Projectile::PlayShootSound(speed);
}
