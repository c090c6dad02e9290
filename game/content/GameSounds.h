#pragma once
// Every clip the game plays, synthesised once (on first use, at start-up) and kept for the whole run: each
// play scene hands the same clips to its audio manager, and the fire arrow's hit effect takes `burning`.
//
//   const GameSounds& sounds = GameSounds::Get();
//   sounds.AssignTo(*manager);
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioManager;

class GameSounds {
public:
    using Clip = engine::AudioClipPtr;

    /// The clips, made on the first call unless SoundsAhead handed out a set being made.
    static const GameSounds& Get();
    /// A fresh set (what Get keeps; the benchmark times it).
    static GameSounds Make();
    /// The same set with nothing made: each clip pending, with its name and length (a dry run of Make).
    static GameSounds Measure();
    /// What Get hands out from now on (the same object: references to it stay good). Game thread.
    static void Hold(GameSounds sounds);

    Clip tap, pick, tab, ticking, arrowHitMan;
    std::vector<Clip> arrowHitShield;     // 8
    std::vector<Clip> arrowShootFlyFast;  // 3
    std::vector<Clip> arrowShootUp;       // 2
    Clip victory, run, flyAway, hitEnemy;
    std::vector<Clip> fireFast;  // 2
    Clip slowArrow, upgrade, tomatoSfx, watermelonSfx;
    std::vector<Clip> fireworks;   // 3
    std::vector<Clip> luckAudios;  // 3, played in order
    Clip music;
    Clip burning;  ///< a fire's crackle, looping (the fire arrow's hit effect)

    /// The level the music plays at, under the effects.
    static constexpr float kMusicVolume = 0.35f;

    /// Gives the manager every clip of its table.
    void AssignTo(AudioManager& manager) const;
    /// Every clip, in the order above (for listening and for tests).
    std::vector<Clip> All() const;
};
