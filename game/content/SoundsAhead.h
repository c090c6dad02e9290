#pragma once
// The game's clips made off the start's critical path. While one lives, GameSounds::Get and
// FeedbackSounds::Get hand out sets whose clips are pending (names and lengths right, measured by a dry run
// of the same code) and a worker thread makes their samples meanwhile: the window opens and the game starts
// without waiting for them. Whatever times itself by a clip (the lucky draw's jingle, a source's isPlaying)
// sees the same lengths either way, so a run plays the same whenever the samples arrive; until then a clip
// sounds silent.
//
//   SoundsAhead sounds;  // first thing at start
//
// Its end gives up what is not made yet (nobody will hear it): the worker stops at its next clip, and the
// clips it leaves are completed with silence, so that nothing can wait on them.
//
// Where there are no threads (the browser), nothing changes: the clips are made at their first use.
#include <memory>

class SoundsAhead {
public:
    enum class Making {
        Worker,   ///< a worker thread makes the clips at once
        OnBegin,  ///< a worker thread makes them from Begin on (the program: once the first frame is shown)
        Later,   ///< nothing makes them until Finish (tests: a run must not depend on when they arrive)
    };
    explicit SoundsAhead(Making making = Making::Worker);
    ~SoundsAhead();
    SoundsAhead(const SoundsAhead&) = delete;
    SoundsAhead& operator=(const SoundsAhead&) = delete;

    /// With Making::OnBegin, starts the worker (once; later calls do nothing).
    void Begin();
    /// Makes everything still pending: waits for the worker, or makes the clips now.
    void Finish();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};
