#pragma once
// The wave spawner. For now: the routine the controller starts when play begins, which sets the wave to
// fight (the stored "LastWave" after a revive), and the stop the death and the failure screen use. The
// waves themselves come with the spawner's own build.
#include "engine/scene/Component.h"

class ArrowSpawner : public engine::Component {
public:
    bool waveStart = false;  ///< the current wave's sub-waves are running
    bool progressStart = false;

    /// Plays the level's waves; started on the controller by GameStart.
    engine::Routine Fight();
    /// Ends every routine running on the spawner, clears the background volleys, waveStart = false.
    void Stop();
    /// Removes the background volleys' projectiles.
    void DestroyBackgroundArrows();
};
