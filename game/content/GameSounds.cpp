/*
 * Makes the game's set of sound clips and shares it through one holder. Get fills the holder on
 * first use unless Hold has already put a set there, and AssignTo then copies the clips into an
 * audio manager's separate slots. Make, AssignTo and All each list the clips by hand, so a new
 * clip has to be added to each of them that should know it.
 */
#include "game/content/GameSounds.h"

#include <chrono>
#include <optional>

#include "engine/audio/Synth.h"

#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/content/Jingles.h"
#include "game/content/SoundEffects.h"

namespace {

// A function-local static, so it exists from the first call on, whichever caller comes first.
// Empty means that no set has been made or given yet.
std::optional<GameSounds>& Held() {
    static std::optional<GameSounds> held;
    return held;
}

}  // namespace

const GameSounds& GameSounds::Get() {
    std::optional<GameSounds>& held = Held();
    if (!held) {
        const auto start = std::chrono::steady_clock::now();
        held = Make();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        engine::LogInfo("sounds: ", held->All().size(), " clips made in ", static_cast<int>(took.count()), " ms");
    }
    return *held;
}

// Assigning to a filled optional assigns into the object it already holds, which is why references
// from Get stay good. Managers filled earlier keep the clips they copied until AssignTo runs
// again.
void GameSounds::Hold(GameSounds sounds) { Held() = std::move(sounds); }

GameSounds GameSounds::Measure() {
    // Has to be a named local: its scope must cover the whole of Make, and a temporary would end
    // before the call.
    engine::LengthsOnly measure;
    return Make();
}

GameSounds GameSounds::Make() {
    GameSounds s;
    s.tap = SoundEffects::Tap();
    s.pick = SoundEffects::Pick();
    s.tab = SoundEffects::Tab();
    s.ticking = SoundEffects::Ticking();
    s.arrowHitMan = SoundEffects::ArrowHitMan();
    // The index picks the variant and counts from 0, while the manager's slots count from 1:
    // variant 0 ends up in arrowHitShield1.
    for (int i = 0; i < 8; ++i) s.arrowHitShield.push_back(SoundEffects::ArrowHitShield(i));
    for (int i = 0; i < 3; ++i) s.arrowShootFlyFast.push_back(SoundEffects::ArrowShootFlyFast(i));
    for (int i = 0; i < 2; ++i) s.arrowShootUp.push_back(SoundEffects::ArrowShootUp(i));
    s.victory = Jingles::Victory();
    s.run = SoundEffects::Run();
    s.flyAway = SoundEffects::FlyAway();
    s.hitEnemy = SoundEffects::HitEnemy();
    for (int i = 0; i < 2; ++i) s.fireFast.push_back(SoundEffects::FireFast(i));
    s.slowArrow = SoundEffects::SlowArrow();
    s.upgrade = Jingles::Upgrade();
    s.tomatoSfx = SoundEffects::TomatoSfx();
    s.watermelonSfx = SoundEffects::WatermelonSfx();
    for (int i = 0; i < 3; ++i) s.fireworks.push_back(SoundEffects::Firework(i));
    for (int i = 0; i < 3; ++i) s.luckAudios.push_back(Jingles::Luck(i));
    s.music = Jingles::Music();
    s.burning = SoundEffects::Burning();
    return s;
}

// `music` and `burning` are not copied here; whoever plays them takes them from the set.
void GameSounds::AssignTo(AudioManager& m) const {
    m.tap = tap;
    m.pick = pick;
    m.tab = tab;
    m.ticking = ticking;
    m.arrowHitMan = arrowHitMan;
    AudioManager::Clip* shield[] = {&m.arrowHitShield1, &m.arrowHitShield2, &m.arrowHitShield3, &m.arrowHitShield4,
                                    &m.arrowHitShield5, &m.arrowHitShield6, &m.arrowHitShield7, &m.arrowHitShield8};
    // Bounded by both the slots and the clips: a shorter list leaves the remaining slots as they
    // were, and extra clips are ignored.
    for (size_t i = 0; i < 8 && i < arrowHitShield.size(); ++i) *shield[i] = arrowHitShield[i];
    AudioManager::Clip* flyFast[] = {&m.arrowShootFlyFast1, &m.arrowShootFlyFast2, &m.arrowShootFlyFast3};
    for (size_t i = 0; i < 3 && i < arrowShootFlyFast.size(); ++i) *flyFast[i] = arrowShootFlyFast[i];
    AudioManager::Clip* up[] = {&m.arrowShootUp1, &m.arrowShootUp2};
    for (size_t i = 0; i < 2 && i < arrowShootUp.size(); ++i) *up[i] = arrowShootUp[i];
    m.victory = victory;
    m.run = run;
    m.flyAway = flyAway;
    m.hitEnemy = hitEnemy;
    AudioManager::Clip* fire[] = {&m.fireFast1, &m.fireFast2};
    for (size_t i = 0; i < 2 && i < fireFast.size(); ++i) *fire[i] = fireFast[i];
    m.slowArrow = slowArrow;
    m.upgrade = upgrade;
    m.tomatoSfx = tomatoSfx;
    m.watermelonSfx = watermelonSfx;
    m.fireworks = fireworks;
    m.luckAudios = luckAudios;
}

// A set from Make gives 36 entries, the number Get logs.
std::vector<GameSounds::Clip> GameSounds::All() const {
    std::vector<Clip> all{tap, pick, tab, ticking, arrowHitMan};
    all.insert(all.end(), arrowHitShield.begin(), arrowHitShield.end());
    all.insert(all.end(), arrowShootFlyFast.begin(), arrowShootFlyFast.end());
    all.insert(all.end(), arrowShootUp.begin(), arrowShootUp.end());
    all.insert(all.end(), {victory, run, flyAway, hitEnemy});
    all.insert(all.end(), fireFast.begin(), fireFast.end());
    all.insert(all.end(), {slowArrow, upgrade, tomatoSfx, watermelonSfx});
    all.insert(all.end(), fireworks.begin(), fireworks.end());
    all.insert(all.end(), luckAudios.begin(), luckAudios.end());
    all.insert(all.end(), {music, burning});
    return all;
}
