#include "game/content/SoundsAhead.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/GameSounds.h"

namespace {

using Clips = std::vector<engine::AudioClipPtr>;

// Each made clip goes as soon as its samples are copied over, so the sound is not held twice for long.
void Complete(const Clips& pending, Clips made) {
    for (size_t i = 0; i < pending.size() && i < made.size(); ++i) {
        if (pending[i] && made[i]) engine::AudioClip::Complete(*pending[i], *made[i]);
        made[i].reset();
    }
}

// Makes both sets for real and hands their samples to the pending clips.
void MakeAll(const Clips& game, const Clips& feedback) {
    const auto start = std::chrono::steady_clock::now();
    Complete(game, GameSounds::Make().All());  // the set itself is gone once All has copied its pointers
    Complete(feedback, FeedbackSounds::Make().All());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    engine::LogInfo("sounds: ", game.size() + feedback.size(), " clips made in ", static_cast<int>(took.count()),
                    " ms, beside the start");
}

}  // namespace

struct SoundsAhead::Work {
    Clips game, feedback;
    std::thread worker;
};

SoundsAhead::SoundsAhead([[maybe_unused]] Making making) : work_(std::make_unique<Work>()) {
#ifndef __EMSCRIPTEN__
    GameSounds::Hold(GameSounds::Measure());
    FeedbackSounds::Hold(FeedbackSounds::Measure());
    work_->game = GameSounds::Get().All();
    work_->feedback = FeedbackSounds::Get().All();
    if (making == Making::Worker) work_->worker = std::thread(MakeAll, work_->game, work_->feedback);
#endif
}

SoundsAhead::~SoundsAhead() { Finish(); }

void SoundsAhead::Finish() {
    if (work_->worker.joinable())
        work_->worker.join();
    else if (!work_->game.empty())
        MakeAll(work_->game, work_->feedback);
    work_->game.clear();
    work_->feedback.clear();
}
