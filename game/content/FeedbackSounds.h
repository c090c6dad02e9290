#pragma once
// The clips of the feedback (the throw, the squad's fall, the victory's coins, a death and the revive
// countdown), synthesised once on first use like the game's own sounds (GameSounds) and kept for the run.
#include <vector>

#include "engine/audio/AudioClip.h"

class FeedbackSounds {
public:
    using Clip = engine::AudioClipPtr;

    /// The clips, made on the first call.
    static const FeedbackSounds& Get();
    /// A fresh set (what Get keeps).
    static FeedbackSounds Make();

    Clip shieldThrow, shieldSpin, shieldAway;
    std::vector<Clip> impactKnock;  // 3
    Clip bodyFall, squadRun, squadDown, warriorSteps, cameraSwish;
    Clip badgePop;
    std::vector<Clip> coinClink;  // 3, rising
    Clip defeatSting, countdownTick;

    /// Every clip, in the order above (for listening and for tests).
    std::vector<Clip> All() const;
};
