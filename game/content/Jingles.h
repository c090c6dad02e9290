#pragma once
// The game's tunes, made in code: the music loop (light and upbeat, 120 bpm, C major pentatonic, eight bars
// that loop without a seam), the victory fanfare, the prize sparkle and the lucky-draw bells.
#include "engine/audio/AudioClip.h"

class Jingles {
public:
    using Clip = engine::AudioClipPtr;
    Jingles() = delete;

    /// Eight bars at 120 bpm (16 s), seamless at its loop point.
    static Clip Music();
    /// A short major fanfare.
    static Clip Victory();
    /// A sparkling rising arpeggio: a prize is shown.
    static Clip Upgrade();
    /// The lucky-draw jingle, part `part` (0..2): a rising run of bells that slows with the wheel.
    static Clip Luck(int part);
    /// A death: a short falling sting, three brass notes down to a minor close.
    static Clip DefeatSting();
    /// The whole squad is down: three quick bells up to a bright close.
    static Clip SquadDown();
};
