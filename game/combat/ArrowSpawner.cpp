#include "game/combat/ArrowSpawner.h"

#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

engine::Routine ArrowSpawner::Fight() {
    GameManager* gm = GameManager::instance;
    if (!gm) co_return;
    bool revive = Prefs::Get(StoredKeys::Revenge) == 1;
    gm->curSubWave = 1;
    gm->curWave = revive ? Prefs::Get(StoredKeys::LastWave) : 0;
    co_return;
}

void ArrowSpawner::Stop() {
    StopAllRoutines();
    DestroyBackgroundArrows();
    waveStart = false;
}

void ArrowSpawner::DestroyBackgroundArrows() {}
