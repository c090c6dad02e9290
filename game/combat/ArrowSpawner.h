#pragma once
// The wave spawner: attacks the warrior. GameStart starts Fight on the controller, which plays the level's
// waves one after another; a wave's sub-waves run as a chain of Spawn routines on the spawner, each
// scheduling the creation of its projectiles and starting its background volleys. The spawner keeps the
// HUD's wave bar moving, raises a flag after each wave, shows the final-wave warning and, once the third
// wave is over, moves the game to the throw. Everything runs on scaled game time.
//
// With S sub-waves of largest delays D0 ... D(S-1) and I = subWaveInterval, from the wave's start:
//   sub-wave k is scheduled at (k + 1) * I + (D0 + ... + D(k-1)); its projectiles are created 1 s later
//   (2 s in the wave of index 2); the flag rises at I + sumDelay + maxTime; the warning and curWave change
//   1 s after, the throw phase may come 1 s later still. The next wave starts sumDelay + maxTime +
//   waveInterval after this one's start (3 s more before the last).
//
// A death stops it for good: from its Stop on it starts no wave, sub-wave, creation, volley or throw phase
// until the scene is left (the Fight still waiting on the controller included), so nothing flies behind
// the revive and failure screens.
//
// Trace: "wave" events {"action": "wave", "wave"} when a wave starts; {"action": "subWave", "wave",
// "subWave" (from 0), "id", "createIn"} when a sub-wave's creation is scheduled; {"action": "create",
// "wave", "id", "count"} when it is carried out; {"action": "end", "wave"} when curWave moves past a wave;
// {"action": "finish", "wave"} at the throw phase; {"action": "stop", "wave"} at the first Stop. "volley" events
// {"area", "shooter", "parent"} for each background projectile made.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/data/SubWaveData.h"

namespace engine {
class MeshRenderer;
class Node;
}  // namespace engine
class GameManager;

class ArrowSpawner : public engine::Component {
public:
    // [SECTION] templates (scene)
    std::vector<std::string> arrowPrefabs;            ///< 0 the ordinary arrow, 1 the fire arrow
    std::vector<std::string> fruitPrefabs;            ///< one drawn at random per fruit
    std::vector<std::string> backgroundFruitPrefabs;  ///< the volleys' fruit
    std::string backgroundArrowPrefab;                ///< the volleys' arrow

    // [SECTION] the fight's state
    bool waveStart = false;        ///< the current wave's sub-waves are running (after its first pause)
    bool progressStart = false;    ///< the wave bar follows the timers each frame
    bool isFirstRevenge = false;   ///< after a revive, the replayed wave has started without its pause
    float timer = 0.f;             ///< seconds in the current sub-wave
    float maxTime = 0.f;           ///< subWaveInterval * number of sub-waves of the current wave
    float sumDelay = 0.f;          ///< sum of the current wave's sub-waves' largest delays
    float sumTimer = 0.f;          ///< seconds in the current wave since waveStart
    std::vector<int> waves;        ///< the level's wave ids
    std::vector<int> subWaves;     ///< the current wave's sub-wave ids
    std::vector<float> maxDelays;  ///< per sub-wave of the current wave: its largest delay (at least 0)
    SubWaveData subWaveData;       ///< the sub-wave being started
    engine::Ref<engine::Node> leftOrigin, centerOrigin, rightOrigin;  ///< parents of the volleys' projectiles

    // [SECTION] waves
    /// Plays the level's waves; GameStart runs it on the controller (so Stop spares it, but a stopped
    /// spawner's Fight starts nothing more).
    engine::Routine Fight();
    /// Halts every routine on the spawner (sub-waves, volleys, shots still waiting, scheduled creations),
    /// removes the volleys' projectiles, waveStart = false, and keeps the spawner stopped.
    void Stop();
    bool stopped() const { return stopped_; }
    /// Prepares the bookkeeping of a wave of sub-waves `ids` and starts its first Spawn.
    void StartSubWave(const std::vector<int>& ids);
    /// One sub-wave; chains the next, and after the last raises the wave's flag.
    engine::Routine Spawn();
    /// Schedules the creation of subWaveData's projectiles: after 2 s in the wave of index 2, else 1 s.
    /// The sub-wave and the delay are taken now, whatever the next sub-wave does meanwhile.
    void Spawn_();
    /// Creates and launches subWaveData's projectiles.
    void CreateProjectile();
    /// Creates and launches `swd`'s projectiles (none in a coin level).
    void CreateProjectile(const SubWaveData& swd);
    /// The wave bar's value; `type` is the current sub-wave's index in maxDelays (out of range: the
    /// nearest sub-wave, so that the first frame after a reset reads sub-wave 0).
    float CaluProgressVelocity(int type) const;
    /// The fight is over: the throw phase, the overview camera and the throw guide.
    void GameFinish();
    /// Hides the final-wave warning.
    void HideWarningBg();

    // [SECTION] background volleys
    /// Starts subWaveData's volleys, side by side.
    engine::Routine CreatBackgroundArrow();
    /// "left" -> leftOrigin, "center" -> centerOrigin, any other non-empty text -> rightOrigin; empty:
    /// logged, nullptr.
    engine::Node* FindBackgroundParent(const std::string& area);
    /// One volley: after `delay`, `count` rounds in which every squad member whose id reads `area` shoots
    /// one projectile from its launcher, 0.1 s apart. `originHeight` is not used.
    engine::Routine CreateBackgroundArrow(int count, float originHeight, engine::Ref<engine::Node> parent, float delay,
                                          float speed, std::string area);
    /// A random pause of up to backgroundInterval, then the flight.
    engine::Routine BackgroundArrowShoot(engine::Ref<engine::Node> go, float speed, std::string area);
    /// The flight: nearly straight up, fading, removed after 3.5 s. `area` is not used.
    engine::Routine ShootBackgroundArrow(engine::Ref<engine::Node> go, float speed, std::string area);
    /// Removes every volley projectile with the three origin nodes (gone from then on).
    void DestroyBackgroundArrows();

    void Awake() override;
    void Update() override;

private:
    engine::Routine CreateAfter(int subWaveId, float delay);
    void StartWave(GameManager& gm, int index);
    void UpdateProgress(GameManager& gm);
    /// `type` clamped to maxDelays' indices (-1 when it is empty), and that sub-wave's largest delay.
    int SubWaveIndex(int type) const;
    float MaxDelay(int type) const;
    void RecordWave(const char* action, int wave) const;
    /// The renderers whose alpha a volley projectile fades, made fully opaque.
    engine::PoolVector<engine::Ref<engine::MeshRenderer>> FadingRenderers(engine::Node& go, bool fruit) const;

    bool stopped_ = false;
    int subWaveIndex_ = 0;  // the position in subWaves of the sub-wave being started
};
