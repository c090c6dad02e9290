// The spawner's waves, sub-waves, projectiles, wave bar and the end of the fight. The background volleys
// are in ArrowSpawnerVolleys.cpp.
#include "game/combat/ArrowSpawner.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/combat/Projectile.h"
#include "game/combat/SpawnTimings.h"
#include "game/combat/Warrilor.h"
#include "game/core/CameraTrace.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/PlayUI.h"

namespace {

constexpr int kLastWaveIndex = 2;      // the third wave: its creations wait 2 s, and after it comes the throw
constexpr int kWavesToThrow = 3;       // curWave reaching this ends the fight

const UserControl& Settings() { return G::dc.gd.userControl; }

float LargestDelay(const SubWaveData& s) {
    float m = 0.f;  // negative or no delays count as 0
    for (float d : s.delays) m = std::max(m, d);
    return m;
}

}  // namespace

// [SECTION] hooks

void ArrowSpawner::Awake() {
    leftOrigin = node().Find("LeftBackgroundOrigin");
    centerOrigin = node().Find("CenterBackgroundOrigin");
    rightOrigin = node().Find("RightBackgroundOrigin");
    DefineOperation("CreateProjectile", [this] { CreateProjectile(); });
    DefineOperation("HideWarningBg", [this] { HideWarningBg(); });
}

void ArrowSpawner::Update() {
#if BULWARK_TEST_CONTROLS
    if (world().input().GetKeyDown(engine::Key::A)) StartRoutine(Fight());  // test key: a second fight
#endif
    if (GameManager* gm = GameManager::instance) UpdateProgress(*gm);
}

// [SECTION] the waves

engine::Routine ArrowSpawner::Fight() {
    engine::Ref<GameManager> gm = GameManager::instance;
    if (!gm || stopped_) co_return;
    maxDelays.clear();
    const bool revive = Prefs::Get(StoredKeys::Revenge) == 1;
    waves = gm->curLevelData.waves;
    const int w = static_cast<int>(waves.size());
    gm->curSubWave = 1;
    // A revive resumes at the wave reached, but never past the last one: a death after curWave reached the
    // end (an arrow of the last sub-wave) replays the last wave instead of leaving the level in play.
    gm->curWave = revive ? std::clamp(Prefs::Get(StoredKeys::LastWave), 0, std::max(0, w - 1)) : 0;
    if (revive && gm->playUI) {
        for (int k = 0; k < gm->curWave; ++k) gm->playUI->ShowFlag(k);  // the waves already won
        gm->playUI->ShowWarningBg(gm->curWave == kLastWaveIndex);
    }
    for (int i = revive ? gm->curWave : 0; i < w; ++i) {
        if (revive && gm->curWave != kLastWaveIndex && !isFirstRevenge) {
            isFirstRevenge = true;  // the replayed wave starts without its pause
        } else {
            const float pause =
                (i > 0 ? sumDelay + maxTime + Settings().waveInterval : 0.f) + (i == w - 1 ? G::WARNING_DURATION : 0.f);
            if (pause > 0.f) co_await engine::Wait(pause);
        }
        if (!gm || stopped_) co_return;
        StartWave(*gm, i);  // and on at once: the loop does not wait for the wave to end
    }
    Prefs::Batch together;
    Prefs::Set(StoredKeys::LastWave, 0);
    Prefs::Set(StoredKeys::Revenge, 0);
}

void ArrowSpawner::StartWave(GameManager& gm, int index) {
    if (gm.playUI) gm.playUI->ShowWarningBg(false);
    waveStart = progressStart = false;
    timer = maxTime = sumDelay = sumTimer = 0.f;
    maxDelays.clear();
    gm.curSubWave = 1;
    RecordWave("wave", index);
    const WaveData* wave = G::dc.gd.waveDict.Get(waves[static_cast<size_t>(index)]);  // a missing one is logged
    if (!wave) return;
    subWaves = wave->subWavesData;
    StartSubWave(subWaves);
}

void ArrowSpawner::StartSubWave(const std::vector<int>& ids) {
    if (&ids != &subWaves) subWaves = ids;
    for (int id : subWaves) {
        const SubWaveData* s = G::dc.gd.subWaveDict.Get(id);
        const float m = s ? LargestDelay(*s) : 0.f;
        if (s) subWaveData = *s;
        maxDelays.push_back(m);
        sumDelay += m;
    }
    maxTime = Settings().subWaveInterval * static_cast<float>(subWaves.size());
    if (subWaves.empty()) {
        engine::LogError("ArrowSpawner: a wave without sub-waves is skipped");
        return;
    }
    StartRoutine(Spawn());
}

engine::Routine ArrowSpawner::Spawn() {
    engine::Ref<GameManager> gm = GameManager::instance;
    if (!gm || stopped_) co_return;
    const int count = static_cast<int>(subWaves.size());
    const int index = gm->curSubWave - 1;
    if (index < 0 || index >= count) co_return;  // a second fight has reset the count under this chain
    const SubWaveData* s = G::dc.gd.subWaveDict.Get(subWaves[static_cast<size_t>(index)]);
    if (!s) co_return;
    subWaveData = *s;
    subWaveIndex_ = index;
    StartRoutine(CreatBackgroundArrow());
    const float interval = Settings().subWaveInterval;
    if (!waveStart) {  // the wave's first sub-wave waits one interval
        co_await engine::Wait(interval);
        if (!gm) co_return;
        waveStart = progressStart = true;
        if (gm->playUI) gm->playUI->SetWaveProgressActive(true);
    } else {
        // The bar's share of this sub-wave starts now. The frame's own reset (timer past the last sub-wave's
        // span) would come a frame late or not at all when the timer meets the span exactly, and the bar
        // would then fall back by a sub-wave's share.
        timer = 0.f;
    }
    if (gm->curSubWave < count) {
        Spawn_();
        gm->curSubWave += 1;
        co_await engine::Wait(MaxDelay(gm->curSubWave - 2) + interval);
        if (gm) StartRoutine(Spawn());
        co_return;
    }
    gm->curSubWave += 1;
    Spawn_();
    co_await engine::Wait(MaxDelay(gm->curSubWave - 2) + interval);
    if (!gm) co_return;
    if (gm->playUI) gm->playUI->ShowFlag(gm->curWave);
    co_await engine::Wait(spawn::kFlagToWarning);
    if (!gm) co_return;
    if (gm->playUI) {
        gm->playUI->ShowPerfectImg(gm->curWave == 0);  // praise after the first wave only
        gm->playUI->ShowWarningBg(gm->curWave == 1);   // the final wave is next
    }
    RecordWave("end", gm->curWave);
    gm->curWave += 1;
    co_await engine::Wait(spawn::kWarningToFinish);
    if (gm && gm->curWave == kWavesToThrow) GameFinish();
}

void ArrowSpawner::Spawn_() {
    GameManager* gm = GameManager::instance;
    if (!gm || stopped_) return;
    const float delay = gm->curWave == kLastWaveIndex ? spawn::kLastWaveCreationDelay : spawn::kCreationDelay;
    engine::Trace& trace = world().trace();
    if (trace.on())
        trace.Record("wave", {{"action", "subWave"},
                              {"wave", gm->curWave},
                              {"subWave", subWaveIndex_},
                              {"id", subWaveData.id},
                              {"createIn", delay}});
    // By id, not subWaveData itself: the next sub-wave may replace it meanwhile, and the game data's own
    // record is the same one without a copy of its lists.
    StartRoutine(CreateAfter(subWaveData.id, delay));
}

engine::Routine ArrowSpawner::CreateAfter(int subWaveId, float delay) {
    co_await engine::Wait(delay);
    if (const SubWaveData* swd = G::dc.gd.subWaveDict.Get(subWaveId)) CreateProjectile(*swd);
}

// [SECTION] projectiles

void ArrowSpawner::CreateProjectile() { CreateProjectile(subWaveData); }

void ArrowSpawner::CreateProjectile(const SubWaveData& swd) {
    GameManager* gm = GameManager::instance;
    if (!gm || stopped_) return;
    const bool fruit = gm->IsFruitLevel();
    const bool fire = swd.isFireArrow == 1;
    int made = 0;
    for (size_t i = 0; i < swd.arrows.size() && !gm->IsCoinLevel(); ++i) {
        const ArrowData* a = G::dc.gd.arrowDict.Get(swd.arrows[i]);  // a missing one is logged and skipped
        if (!a) continue;
        const size_t kind = fire ? 1 : 0;
        // The path in place, not a copy of it (longer than a string keeps without the heap).
        static const std::string kNone;
        const std::string* picked = fruit                        ? G::RandomPick(fruitPrefabs)
                                    : kind < arrowPrefabs.size() ? &arrowPrefabs[kind]
                                                                 : nullptr;
        const std::string& path = picked ? *picked : kNone;
        engine::Node* n = path.empty() ? nullptr : world().Instantiate(path, &node());  // unknown: logged
        auto* proj = n ? n->GetComponent<Projectile>() : nullptr;
        if (!proj) {
            if (n) world().Destroy(n);
            engine::LogError("ArrowSpawner: no projectile template '", path, "'");
            continue;
        }
        n->name = "projectile" + std::to_string(i);
        proj->InitWithData(swd);
        proj->SetPositionAndAngle(a->distance, a->angle);
        const float delay = i < swd.delays.size() ? swd.delays[i] : 0.f;  // the data check pairs them
        StartRoutine(proj->Shoot(delay, a->speed));  // on the spawner: Stop halts the shots still waiting
        ++made;
    }
    engine::Trace& trace = world().trace();
    if (trace.on())
        trace.Record("wave", {{"action", "create"}, {"wave", gm->curWave}, {"id", swd.id}, {"count", made}});
}

// [SECTION] the wave bar

void ArrowSpawner::UpdateProgress(GameManager& gm) {
    if (sumTimer >= sumDelay + maxTime) return;  // the wave's span is over: the bar holds its value
    const float interval = Settings().subWaveInterval;
    if (waveStart) {
        const float dt = time().deltaTime();
        timer += dt;
        sumTimer += dt;
        if (timer > MaxDelay(gm.curSubWave - 2) + interval && sumTimer < sumDelay + maxTime - interval) timer = 0.f;
    }
    if (progressStart && gm.playUI) gm.playUI->SetWaveProgressValue(CaluProgressVelocity(gm.curSubWave - 2));
}

int ArrowSpawner::SubWaveIndex(int type) const {
    if (maxDelays.empty()) return -1;
    return std::clamp(type, 0, static_cast<int>(maxDelays.size()) - 1);
}

float ArrowSpawner::MaxDelay(int type) const {
    const int j = SubWaveIndex(type);
    return j < 0 ? 0.f : maxDelays[static_cast<size_t>(j)];
}

float ArrowSpawner::CaluProgressVelocity(int type) const {
    const GameManager* gm = GameManager::instance;
    const float w = static_cast<float>(waves.size());
    const float s = static_cast<float>(subWaves.size());
    if (!gm || w == 0.f || s == 0.f) return 0.f;
    const float span = MaxDelay(type) + Settings().subWaveInterval;
    const float share = 1.f / s / w;
    // The timer may run a frame past its sub-wave's span before the bar freezes: it never fills beyond it.
    return static_cast<float>(gm->curWave) / w + static_cast<float>(gm->curSubWave - 2) / s / w +
           (span > 0.f ? std::min(timer, span) * (share / span) : 0.f);
}

// [SECTION] the end of the fight

void ArrowSpawner::GameFinish() {
    GameManager* gm = GameManager::instance;
    if (!gm || stopped_) return;
    gm->gp = GamePhase::ThrowShield;
    if (gm->warrilor) gm->warrilor->DaiJiAnim();
    engine::Node* god = world().Find("godCameraPos");
    engine::Node* station = god && god->childCount() > 0 ? god->GetChild(0) : nullptr;
    engine::Camera* camera = engine::Camera::MainCamera(world());
    if (station && camera) {
        camera->node().SetPosition(station->position());
        camera->node().SetRotation(station->rotation());
        CameraTrace::Record(&camera->node(), "overview", "cut");
    } else {
        engine::LogError("ArrowSpawner: no 'godCameraPos' station or no main camera for the throw");
    }
    if (gm->playUI) gm->playUI->ShowArrowGuide(true);
    gm->GameFinishUISetting();
    RecordWave("finish", gm->curWave);
}

void ArrowSpawner::HideWarningBg() {
    if (GameManager* gm = GameManager::instance)
        if (gm->playUI) gm->playUI->ShowWarningBg(false);
}

void ArrowSpawner::Stop() {
    const bool first = !stopped_;
    stopped_ = true;
    StopAllRoutines();
    DestroyBackgroundArrows();
    waveStart = false;
    if (first) RecordWave("stop", GameManager::instance ? GameManager::instance->curWave : 0);
}

void ArrowSpawner::RecordWave(const char* action, int wave) const {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("wave", {{"action", action}, {"wave", wave}});
}
