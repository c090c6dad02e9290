// The controller's staging: the squad, the camera's opening slide and the masks, and the end-of-level run.
// Every slide keeps a counter t from 0: while t is below the duration it adds the frame's game time,
// waits for the end of the frame and then sets the value from the new t (so the last step passes the
// end slightly; nothing clamps it).
#include "game/core/G.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Warrilor.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/throw/EnemyDatas.h"
#include "game/ui/Picture.h"

void GameManager::ShowEnemys() {
    engine::Node* anchor = world().Find("Enemys_Location");
    if (!anchor) {
        engine::LogError("ShowEnemys: the scene has no 'Enemys_Location'");
        return;
    }
    G::CleanContentContainer(anchor);
    GameData& gd = G::dc.gd;
    LevelData level = gd.GetLevelData(Prefs::Get(StoredKeys::Level));
    for (int id : level.enemys) {
        if (!gd.enemyDict.Get(id)) continue;  // logged once; the reference is skipped
        for (const EnemyData& record : gd.enemys) {
            if (record.id != id) continue;
            engine::Node* member = world().Instantiate("EnemyPrefab/Enemys_" + std::to_string(record.type), anchor);
            if (!member) continue;  // no such template: logged by Instantiate
            if (auto* datas = member->GetComponent<EnemyDatas>()) datas->SetData(record);
            member->localPosition = {record.localX, record.localY, record.localZ};
            member->SetActive(true);
        }
    }
}

engine::Routine GameManager::LoadingScene(CameraTranslateType type, float distance, float duration) {
    const float s = type == CameraTranslateType::GoBack ? 1.f : -1.f;
    float t = 0.f;
    while (t < duration) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        if (camera_)
            camera_->SetPosition(
                {originCamraPos.x, originCamraPos.y, originCamraPos.z - distance + t * s * distance / duration});
    }
}

engine::Routine GameManager::LoadingMaskFade(float duration) {
    if (!loadingMask) co_return;
    loadingMask->node().SetActive(true);
    float t = 0.f;
    while (t < duration) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        loadingMask->color = {0.f, 0.f, 0.f, 1.f - t / duration};
    }
    loadingMask->node().SetActive(false);
}

engine::Routine GameManager::CameraRestore(CameraTranslateType type, float distance, float duration) {
    if (!camera_) co_return;
    const float s = type == CameraTranslateType::GoBack ? 1.f : -1.f;
    const float z0 = camera_->position().z;
    float t = 0.f;
    while (t < duration) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        camera_->SetPosition({originCamraPos.x, originCamraPos.y, z0 + t * s * distance / duration});
    }
}

void GameManager::SetMaskActive(bool enable, engine::Node* parent) {
    if (!mask) return;
    mask->node().SetActive(enable);
    if (!parent) return;
    mask->node().SetParent(parent);
    mask->node().SetAsFirstSibling();  // drawn behind the panel's own content
}

void GameManager::WarrilorGoNextScene() { StartRoutine(CameraMove()); }

engine::Routine GameManager::CameraMove() {
    if (warrilor) {
        warrilor->node().localPosition = {0.03f, 6.18f, 2.15f};
        warrilor->node().SetLocalEulerAngles({0.f, 180.f, 0.f});
        warrilor->Run();
    }
    if (AudioManager::instance) AudioManager::instance->Run();
    StartRoutine(CharacterMove());
    // First stage: the camera pulls back 3.5 along the depth axis in 1 s.
    float t = 0.f;
    const float z0 = camera_ ? camera_->position().z : 0.f;
    while (t < 1.f) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        if (camera_) camera_->SetPosition({originCamraPos.x, originCamraPos.y, z0 - 3.5f * t / 1.f});
    }
    StartRoutine(SetCelebrationFxActive());
    // Second stage: the camera follows the running body at the offset it has now, until its depth is -2.67.
    engine::Node* body = warrilor ? warrilor->GetCharacter() : nullptr;
    const engine::Vec3 offset = camera_ && body ? camera_->position() - body->position() : engine::Vec3(0.f);
    while (t < 3.f) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        if (camera_ && body && camera_->position().z > -2.67f) camera_->SetPosition(body->position() + offset);
    }
    HideCelebration();
}

engine::Routine GameManager::CharacterMove() {
    engine::Node* body = warrilor ? warrilor->GetCharacter() : nullptr;
    float t = 0.f;
    while (t < G::CHARACTER_FOLLOW_DURATION) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        if (body) body->localPosition.z = G::CHARACTER_GO_AHEAD_DISTANCE * t / G::CHARACTER_FOLLOW_DURATION;
    }
    if (warrilor) warrilor->RunFinish();
    if (AudioManager* audio = AudioManager::instance) {
        audio->PauseBgm();
        audio->PlaySfx(audio->victory);
    }
    co_await engine::Wait(0.5);
    ContinueGame();
}

engine::Routine GameManager::SetCelebrationFxActive() {
    if (!celebrationFx) co_return;
    // The waits add up: child 0 at once, child 1 after 0.9 s more, child 2 after 1.8 s more, ...
    for (int i = 0; i < celebrationFx->childCount(); ++i) {
        if (i > 0) co_await engine::Wait(i * 0.9);
        celebrationFx->GetChild(i)->SetActive(true);
        if (AudioManager* audio = AudioManager::instance) audio->PlaySfx(audio->RandomClip(audio->fireworks));
    }
}

void GameManager::HideCelebration() {
    if (!celebrationFx) return;
    for (auto& effect : celebrationFx->children()) effect->SetActive(false);
}
