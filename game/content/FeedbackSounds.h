#pragma once
// The clips of the feedback (the throw, the squad's fall, the victory's coins, a death and the revive
// countdown), synthesised once on first use like the game's own sounds (GameSounds) and kept for the run.
#include <vector>

#include "engine/audio/AudioClip.h"

class FeedbackSounds {
public:
    using Clip = engine::AudioClipPtr;

    /// The clips, made on the first call unless SoundsAhead handed out a set being made.
    static const FeedbackSounds& Get();
    /// A fresh set (what Get keeps).
    static FeedbackSounds Make();
    /// The same set with nothing made: each clip pending, with its name and length (a dry run of Make).
    static FeedbackSounds Measure();
    /// What Get hands out from now on (the same object: references to it stay good). Game thread.
    static void Hold(FeedbackSounds sounds);

    Clip shieldThrow, shieldSpin, shieldAway;
    std::vector<Clip> impactKnock;  // 3
    Clip bodyFall, squadRun, squadDown, warriorSteps, cameraSwish;
    Clip badgePop;
    std::vector<Clip> coinClink;  // 3, rising
    Clip defeatSting, countdownTick;

    /// Every clip, in the order above (for listening and for tests).
    std::vector<Clip> All() const;
};
