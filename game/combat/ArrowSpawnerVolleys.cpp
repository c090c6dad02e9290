// The spawner's background volleys: while a sub-wave's real arrows fly, the squad members named by its
// volleys play their attack and loose arrows (fruit in fruit levels) almost straight up from their
// launchers; these fade and are removed after 3.5 s. They have no collision: they cannot hurt the warrior
// or be blocked.
#include <algorithm>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/combat/ArrowSpawner.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/throw/EnemyDatas.h"

namespace {

constexpr float kShotSpacing = 0.1f;  // seconds between a member's attack and its projectile
constexpr float kFlight = 3.5f;       // seconds before a volley projectile is removed
constexpr float kSlowest = 3.f;       // slower volleys fly at a random speed in [3, 5]
constexpr float kFastestReplacement = 5.f;
constexpr float kArrowFade = 0.009f;  // alpha lost per frame (not per second)
constexpr float kFruitFade = 0.008f;

bool FruitLevel() { return GameManager::instance && GameManager::instance->IsFruitLevel(); }
bool CoinLevel() { return GameManager::instance && GameManager::instance->IsCoinLevel(); }

// The member's launcher (child 1, then its child 0), or nullptr.
engine::Node* LauncherOf(engine::Node& member) {
    engine::Node* holder = member.childCount() > 1 ? member.GetChild(1) : nullptr;
    return holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

}  // namespace

engine::Routine ArrowSpawner::CreatBackgroundArrow() {
    if (subWaveData.backgroundArrows.empty()) {
        engine::LogError("subWaveData.backgroundArrows == null || subWaveData.backgroundArrows.Length == 0");
        co_await engine::NextFrame();
        co_return;
    }
    const SubWaveData& swd = subWaveData;  // read before the first wait: every volley starts in this frame
    for (size_t j = 0; j < swd.backgroundArrows.size(); ++j) {
        const BackgroundArrowData* rec = G::dc.gd.backgroundArrowDict.Get(std::max(1, swd.backgroundArrows[j]));
        if (!rec) continue;  // logged by the look-up
        engine::Node* parent = FindBackgroundParent(rec->area);
        const float delay = j < swd.backgroundArrowsDelay.size() ? swd.backgroundArrowsDelay[j] : 0.f;
        StartRoutine(CreateBackgroundArrow(rec->count, 0.f, parent, delay, rec->speed, rec->area));
    }
}

engine::Node* ArrowSpawner::FindBackgroundParent(const std::string& area) {
    if (area.empty()) {
        engine::LogError("背景箭配置的area：", area, " 不正确");
        return nullptr;
    }
    if (area == G::LEFT) return leftOrigin.get();
    if (area == G::CENTER) return centerOrigin.get();
    return rightOrigin.get();
}

engine::Routine ArrowSpawner::CreateBackgroundArrow(int count, float, engine::Ref<engine::Node> parent, float delay,
                                                    float speed, std::string area) {
    co_await engine::Wait(delay);
    engine::Ref<engine::Node> squad = world().Find("Enemys_Location");
    if (!squad) co_return;
    for (int round = 0; round < count; ++round) {
        // By index: members may come and go while this volley waits between its shots.
        for (int m = 0; squad && m < squad->childCount(); ++m) {
            engine::Node* member = squad->GetChild(m);
            auto* enemy = member->GetComponent<EnemyDatas>();
            if (!enemy || std::to_string(enemy->id) != area) continue;
            engine::Node* launcher = LauncherOf(*member);
            engine::Node* muzzle = launcher ? launcher->Find("paotai_2") : nullptr;
            if (!muzzle) {
                engine::LogError("ArrowSpawner: squad member ", enemy->id, " has no launch point 'paotai_2'");
                continue;
            }
            enemy->PlayAttackAnim();
            if (auto* clip = launcher->GetComponent<engine::ClipPlayer>()) clip->Play();
            const engine::Vec3 from = muzzle->position();
            if (CoinLevel()) co_return;  // no projectile at all in a coin level
            const std::string path = FruitLevel() ? G::RandomElement(backgroundFruitPrefabs) : backgroundArrowPrefab;
            co_await engine::Wait(kShotSpacing);
            if (!parent) co_return;                                      // the volleys were cleared meanwhile
            engine::Node* go = world().Instantiate(path, parent.get());  // an unknown template is logged
            if (!go) continue;
            for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
            go->SetPosition(from);
            engine::Trace& trace = world().trace();
            if (trace.on()) trace.Record("volley", {{"area", area}, {"shooter", m}, {"parent", parent->name}});
            StartRoutine(BackgroundArrowShoot(go, speed, area));
        }
    }
}

engine::Routine ArrowSpawner::BackgroundArrowShoot(engine::Ref<engine::Node> go, float speed, std::string area) {
    co_await engine::Wait(G::Rng().Range(0.f, G::dc.gd.userControl.backgroundInterval));
    if (go) StartRoutine(ShootBackgroundArrow(go, speed, std::move(area)));
}

engine::Routine ArrowSpawner::ShootBackgroundArrow(engine::Ref<engine::Node> go, float speed, std::string) {
    if (!go) co_return;
    const bool fruit = FruitLevel();
    const engine::PoolVector<engine::Ref<engine::MeshRenderer>> fading = FadingRenderers(*go, fruit);
    const float angle = G::Rng().Range(-100.f, -80.f);  // nearly straight up, leaning up to 10 degrees
    if (speed < kSlowest) speed = G::Rng().Range(kSlowest, kFastestReplacement);
    float timer = 0.f, alpha = 1.f;
    for (;;) {
        if (timer >= kFlight) {
            world().Destroy(go.get());
            co_return;
        }
        const float dt = time().deltaTime();
        timer += dt;
        co_await engine::EndOfFrame();
        if (!go) co_return;  // removed with its origin node
        go->SetEulerAngles({0.f, 0.f, angle});
        go->Translate(-go->TransformDirection(engine::Right()) * dt * speed);
        alpha = std::max(0.f, alpha - (fruit ? kFruitFade : kArrowFade));
        for (const auto& r : fading)
            if (r) r->material().color.w = alpha;
    }
}

// A fruit fades its own renderer; an arrow every renderer of its first child (its model's parts).
engine::PoolVector<engine::Ref<engine::MeshRenderer>> ArrowSpawner::FadingRenderers(engine::Node& go,
                                                                                    bool fruit) const {
    engine::PoolVector<engine::Ref<engine::MeshRenderer>> out;
    if (fruit) {
        if (auto* own = go.GetComponent<engine::MeshRenderer>()) out.emplace_back(own);
    } else if (go.childCount() > 0) {
        go.GetChild(0)->ForEachComponentInChildren<engine::MeshRenderer>(
            [&out](engine::MeshRenderer* r) { out.emplace_back(r); }, true);
    }
    for (const auto& r : out) {
        engine::Material& m = r->material();
        m.transparent = true;
        m.color.w = 1.f;
    }
    return out;
}

void ArrowSpawner::DestroyBackgroundArrows() {
    for (engine::Ref<engine::Node>* origin : {&leftOrigin, &centerOrigin, &rightOrigin})
        if (*origin) world().Destroy(origin->get());
}
