/*
 * Keeps the warrior's state flags and swaps his outfit model; asking whether he is dead can also
 * stop the spawner.
 */
#include "game/combat/Warrilor.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/ArrowSpawner.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

bool Warrilor::IsDead() {
    if (isDie && GameManager::instance && GameManager::instance->arrowSpawner)
        GameManager::instance->arrowSpawner->Stop();
    return isDie;
}

void Warrilor::ControlStart() { isDefending = true; }

void Warrilor::ShieldIdleAni() { isDefending = false; }

void Warrilor::Run() { running = true; }

void Warrilor::RunFinish() { running = false; }

void Warrilor::ExchangeShield() {
    // Outfit keys are one above the stored index, so a stored 0 looks up key 1.
    const Skins* outfit = G::dc.gd.skinDict.Get(Prefs::Get(StoredKeys::OutfitIndex) + 1);
    if (!outfit) return;
    const std::string path = "Characters/Models/Character" + outfit->name;
    if (!world().templates().Has(path)) return;
    // Reached only when both the outfit and its template exist, so a failed lookup keeps the
    // current model.
    if (character) world().Destroy(character.get());
    character = world().Instantiate(path, &node());
}
