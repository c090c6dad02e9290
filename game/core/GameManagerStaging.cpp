// The controller's staging: the squad, the camera's opening slide and the masks, the end-of-level run with
// its fireworks, the enemy camera tour and the coin flight. Every slide keeps a counter t from 0: while t is
// below the duration it adds the frame's game time, waits for the end of the frame and then sets the value
// from the new t (so the last step passes the end slightly; nothing clamps it).
#include "game/core/G.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Haptics.h"
#include "game/combat/Warrilor.h"
#include "game/core/CameraTrace.h"
#include "game/core/FlyCoin.h"
#include "game/core/GameManager.h"
#include "game/feedback/Feedback.h"
#include "game/throw/Enemy.h"
#include "game/throw/EnemyDatas.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

// [SECTION] timings and distances of the staging (seconds, scene units)
constexpr float kPullBackTime = 1.f;       // the end-of-level run's first stage
constexpr float kPullBack = 3.5f;          // how far the camera backs off in it
constexpr float kRunCameraTime = 3.f;      // the run's camera counter ends here
constexpr float kFollowDepth = -2.67f;     // the camera follows the runner only while deeper than this
constexpr double kFireworkEvery = 0.9;     // firework i waits i times this after the one before
constexpr double kResultDelay = 0.5;       // from the arrival to the result
constexpr double kTourStart = 0.5;         // before the tour's first cut
constexpr double kTourStationEvery = 2.0;  // station i waits i times this after the one before
constexpr double kTourEnd = 2.0;           // after the last station, before the run
constexpr float kMaskFadeTime = 0.5f;
constexpr double kCreditDelay = 0.1;  // from the coins' arrival to the credit
constexpr float kHaptic = 0.5f;
const engine::Vec3 kRunStartLocal{0.03f, 6.18f, 2.15f};
const engine::Vec3 kRunStartAngles{0.f, 180.f, 0.f};

// Spherical interpolation of two points seen as vectors from the origin: the direction turns along the
// shortest arc at a constant rate and the length changes linearly. `t` is not clamped.
engine::Vec3 SlerpUnclamped(const engine::Vec3& a, const engine::Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(a, b, t);
    const engine::Vec3 ua = a / la, ub = b / lb;
    const float cosine = std::clamp(glm::dot(ua, ub), -1.f, 1.f);
    const float theta = std::acos(cosine);
    engine::Vec3 dir;
    if (theta < 1e-4f) {
        dir = glm::normalize(engine::Lerp(ua, ub, t));
    } else if (theta > 3.1415f) {
        // Opposite directions: any half turn is shortest; turn about an axis square to the start.
        engine::Vec3 axis = glm::cross(ua, std::abs(ua.x) < 0.9f ? engine::Right() : engine::Up());
        dir = engine::AngleAxis(t * theta * engine::kRad2Deg, glm::normalize(axis)) * ua;
    } else {
        dir = (std::sin((1.f - t) * theta) * ua + std::sin(t * theta) * ub) / std::sin(theta);
    }
    return dir * engine::Lerp(la, lb, t);
}

}  // namespace

// [SECTION] the squad

void GameManager::ShowEnemys() {
    engine::Node* anchor = world().Find("Enemys_Location");
    if (!anchor) {
        engine::LogError("ShowEnemys: the scene has no 'Enemys_Location'");
        return;
    }
    G::CleanContentContainer(anchor);
    // The level being played, not a second draw: a generated level's squad belongs to its waves.
    const GameData& gd = G::dc.gd;
    for (int id : curLevelData.enemys) {
        if (!gd.enemyDict.Get(id)) continue;  // logged once; the reference is skipped
        for (const EnemyData& record : gd.enemys) {
            if (record.id != id) continue;
            engine::Node* member = world().Instantiate("EnemyPrefab/Enemys_" + std::to_string(record.type), anchor);
            if (!member) continue;  // no such template: logged by Instantiate
            auto* datas = member->GetComponent<EnemyDatas>();
            if (datas) datas->SetData(record);
            member->localPosition = {record.localX, record.localY, record.localZ};
            member->SetActive(true);
            if (world().trace().on()) {
                const engine::Vec3 p = member->position();
                world().trace().Record(
                    "enemy",
                    {{"action", "placed"}, {"id", record.id}, {"type", record.type}, {"position", {p.x, p.y, p.z}}});
            }
        }
    }
}

// [SECTION] arrival: the opening slide and the masks

engine::Routine GameManager::LoadingScene(CameraTranslateType type, float distance, float duration) {
    const float s = type == CameraTranslateType::GoBack ? 1.f : -1.f;
    CameraTrace::Record(camera_, "slide", "begin");
    float t = 0.f;
    while (t < duration) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        if (camera_)
            camera_->SetPosition(
                {originCamraPos.x, originCamraPos.y, originCamraPos.z - distance + t * s * distance / duration});
    }
    CameraTrace::Record(camera_, "slide", "end");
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
    CameraTrace::Record(camera_, "restore", "begin");
    float t = 0.f;
    while (t < duration) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        camera_->SetPosition({originCamraPos.x, originCamraPos.y, z0 + t * s * distance / duration});
    }
    CameraTrace::Record(camera_, "restore", "end");
}

void GameManager::SetMaskActive(bool enable, engine::Node* parent) {
    if (!mask) return;
    mask->node().SetActive(enable);
    if (!parent) return;
    mask->node().SetParent(parent);
    mask->node().SetAsFirstSibling();  // drawn behind the panel's own content
}

// [SECTION] the end-of-level run

void GameManager::WarrilorGoNextScene() { StartRoutine(CameraMove()); }

engine::Routine GameManager::CameraMove() {
    if (warrilor) {
        warrilor->node().localPosition = kRunStartLocal;
        warrilor->node().SetLocalEulerAngles(kRunStartAngles);
        warrilor->Run();
    }
    if (AudioManager::instance) AudioManager::instance->Run();
    Feedback::WarriorRuns(world());
    StartRoutine(CharacterMove());
    // First stage: the camera pulls back along the depth axis.
    float t = 0.f;
    const float z0 = camera_ ? camera_->position().z : 0.f;
    CameraTrace::Record(camera_, "pullback", "begin");
    while (t < kPullBackTime) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        if (camera_) camera_->SetPosition({originCamraPos.x, originCamraPos.y, z0 - kPullBack * t / kPullBackTime});
    }
    CameraTrace::Record(camera_, "pullback", "end");
    StartRoutine(SetCelebrationFxActive());
    // Second stage: the camera follows the running body at the offset it has now, while deeper than -2.67.
    const engine::Ref<engine::Node> body = warrilor ? warrilor->GetCharacter() : nullptr;
    const engine::Vec3 offset = camera_ && body ? camera_->position() - body->position() : engine::Vec3(0.f);
    CameraTrace::Record(camera_, "follow", "begin");
    bool following = true;
    while (t < kRunCameraTime) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        if (!camera_ || !body) continue;
        if (camera_->position().z > kFollowDepth) {
            camera_->SetPosition(body->position() + offset);
        } else if (following) {
            following = false;
            CameraTrace::Record(camera_, "follow", "stop");
        }
    }
    CameraTrace::Record(camera_, "follow", "end");
    HideCelebration();
}

engine::Routine GameManager::CharacterMove() {
    const engine::Ref<engine::Node> body = warrilor ? warrilor->GetCharacter() : nullptr;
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
    co_await engine::Wait(kResultDelay);
    ContinueGame();
}

engine::Routine GameManager::SetCelebrationFxActive() {
    if (!celebrationFx) co_return;
    // The waits add up: child 0 at once, child 1 after 0.9 s more, child 2 after 1.8 s more, ...
    for (int i = 0; i < celebrationFx->childCount(); ++i) {
        if (i > 0) co_await engine::Wait(i * kFireworkEvery);
        if (!celebrationFx || i >= celebrationFx->childCount()) co_return;
        celebrationFx->GetChild(i)->SetActive(true);
        if (AudioManager* audio = AudioManager::instance) audio->PlaySfx(audio->RandomClip(audio->fireworks));
    }
}

void GameManager::HideCelebration() {
    if (!celebrationFx) return;
    for (auto& effect : celebrationFx->children()) effect->SetActive(false);
}

// [SECTION] the enemy camera tour

void GameManager::OneByOneKillEnemy(engine::Node* shield) { StartRoutine(SwitchCamera(shield)); }

engine::Vec3 GameManager::GetEnemyRelativePosition(int index) const {
    engine::Node* station = enemyCameraParent ? enemyCameraParent->GetChild(index) : nullptr;
    return station ? station->position() : originCamraPos;
}

engine::Vec3 GameManager::GetEnemyRelativeRotation(int index) const {
    engine::Node* station = enemyCameraParent ? enemyCameraParent->GetChild(index) : nullptr;
    return station ? station->eulerAngles() : originCameraEulerAngle;
}

engine::Routine GameManager::SwitchCamera(engine::Node* /*shield*/) {
    co_await engine::Wait(kTourStart);
    const int stations = enemyCameraParent ? enemyCameraParent->childCount() : 0;
    for (int i = 0; i < stations; ++i) {
        if (i > 0) co_await engine::Wait(i * kTourStationEvery);
        StartRoutine(LoadingMaskFade(kMaskFadeTime));
        if (camera_) {
            camera_->SetPosition(GetEnemyRelativePosition(i));
            camera_->SetEulerAngles(GetEnemyRelativeRotation(i));
            CameraTrace::Record(camera_, "tour", "cut", i);
        }
        if (enemyParent)
            for (auto& figure : enemyParent->children())
                if (auto* enemy = figure->GetComponent<Enemy>()) enemy->StartRoutine(enemy->EnemyDead());
    }
    // A fresh warrior for the run that follows.
    if (warrilor) world().Destroy(&warrilor->node());
    engine::Node* fresh = world().Instantiate(warrilorPrefab, stuff);
    warrilor = fresh ? fresh->GetComponent<Warrilor>() : nullptr;
    co_await engine::Wait(kTourEnd);
    StartRoutine(LoadingMaskFade(kMaskFadeTime));
    if (camera_) {
        camera_->SetPosition(originCamraPos);
        camera_->SetEulerAngles(originCameraEulerAngle);
        CameraTrace::Record(camera_, "origin", "cut");
    }
    StartRoutine(CameraMove());
}

// [SECTION] the coin flight

void GameManager::FlyCoins(int amount, int count, engine::Vec3 startPos, std::function<void()> credited) {
    Haptics::Feedback(kHaptic);
    StartRoutine(FLyCoins_(amount, count, startPos, std::move(credited)));
}

engine::Vec3 GameManager::CoinsTarget() const {
    if (!coinsText) return engine::Vec3(0.f);
    // The counter may be hidden (it shows outside play only): lay it out so that its place is current.
    if (const auto* rect = engine::ui::FindRect(coinsText->node())) rect->SyncChain();
    return coinsText->node().position();
}

engine::Routine GameManager::FLyCoins_(int amount, int count, engine::Vec3 startPos, std::function<void()> credited) {
    // Credited in the teardown should the scene go before the coins land.
    const auto flight = flights_.insert(flights_.end(), CoinFlight{amount, std::move(credited)});
    const float duration = G::FLY_COINS_DURATION;
    const engine::Vec3 target = CoinsTarget();
    engine::Node* canvas = world().Find("Canvas");
    std::vector<engine::Ref<FlyCoin>> coins;
    coins.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count && canvas; ++i) {
        engine::Node* node = world().Instantiate(flyCoinPrefab, canvas);
        auto* coin = node ? node->GetComponent<FlyCoin>() : nullptr;
        if (!coin) continue;  // no such template: logged by Instantiate
        engine::Random& random = world().random();
        coin->startPos = startPos + engine::Vec3(random.Range(-coin->range, coin->range),
                                                 random.Range(-coin->range, coin->range), 0.f);
        node->SetPosition(coin->startPos);
        coins.push_back(coin);
    }
    float t = 0.f;
    while (t < duration) {
        t += time().deltaTime();
        co_await engine::EndOfFrame();
        for (const auto& coin : coins)
            if (coin) coin->node().SetPosition(SlerpUnclamped(coin->startPos, target, t / duration));
    }
    BlowCoinText();
    co_await engine::Wait(kCreditDelay);
    std::list<CoinFlight> landed;
    landed.splice(landed.end(), flights_, flight);
    Credit(std::move(landed));
    for (const auto& coin : coins) {
        Haptics::Feedback(kHaptic);
        if (coin) world().Destroy(&coin->node());
    }
}

void GameManager::BlowCoinText() {
    if (!coinTextAnim) return;
    if (coinTextAnim->enabled())
        coinTextAnim->SetTrigger("Blow");
    else
        coinTextAnim->SetEnabled(true);  // its default animation is the blow itself
}
