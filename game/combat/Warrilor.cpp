#include "game/combat/Warrilor.h"

#include "game/combat/ArrowSpawner.h"
#include "game/core/GameManager.h"

bool Warrilor::IsDead() {
    if (isDie && GameManager::instance && GameManager::instance->arrowSpawner)
        GameManager::instance->arrowSpawner->Stop();
    return isDie;
}

void Warrilor::ControlStart() { isDefending = true; }

void Warrilor::ShieldIdleAni() { isDefending = false; }

void Warrilor::Run() { running = true; }

void Warrilor::RunFinish() { running = false; }
