#include "game/content/SoundsAhead.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/log/Log.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/GameSounds.h"

namespace {

using Clips = std::vector<engine::AudioClipPtr>;

// Each made clip hands its samples over (held by nothing else, they move rather than copy).
void Complete(const Clips& pending, Clips made) {
    for (size_t i = 0; i < pending.size() && i < made.size(); ++i)
        if (pending[i]) engine::AudioClip::Complete(*pending[i], std::move(made[i]));
}

size_t Made(const Clips& clips) {
    size_t n = 0;
    for (const engine::AudioClipPtr& clip : clips) n += clip && clip->made();
    return n;
}

// Makes both sets for real and hands their samples to the pending clips, unless `stop` is set meanwhile.
void MakeAll(const Clips& game, const Clips& feedback, const std::atomic<bool>* stop) {
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> never{false};
    engine::StopWhen giveUp(stop ? *stop : never);
    Clips clips = GameSounds::Make().All();  // the set itself is gone after this line: the clips are ours alone
    Complete(game, std::move(clips));
    clips = FeedbackSounds::Make().All();
    Complete(feedback, std::move(clips));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const size_t all = game.size() + feedback.size(), made = Made(game) + Made(feedback);
    if (made == all)
        engine::LogInfo("sounds: ", all, " clips made in ", static_cast<int>(took.count()), " ms, beside the start");
    else
        engine::LogInfo("sounds: ", made, " of ", all, " clips made in ", static_cast<int>(took.count()),
                        " ms; the rest given up, as the game ended first");
}

}  // namespace

struct SoundsAhead::Work {
    Clips game, feedback;
    std::atomic<bool> stop{false};
    std::thread worker;
};

SoundsAhead::SoundsAhead([[maybe_unused]] Making making) : work_(std::make_unique<Work>()) {
#ifndef __EMSCRIPTEN__
    GameSounds::Hold(GameSounds::Measure());
    FeedbackSounds::Hold(FeedbackSounds::Measure());
    work_->game = GameSounds::Get().All();
    work_->feedback = FeedbackSounds::Get().All();
    if (making == Making::Worker) Begin();
#endif
}

void SoundsAhead::Begin() {
#ifndef __EMSCRIPTEN__
    if (work_->worker.joinable() || work_->game.empty() || work_->stop) return;
    work_->worker = std::thread(MakeAll, work_->game, work_->feedback, &work_->stop);
#endif
}

SoundsAhead::~SoundsAhead() {
    // Nobody will hear what is not made yet: the worker stops at its next clip, and what it leaves is silence,
    // so that nothing can wait on it.
    work_->stop = true;
    if (work_->worker.joinable()) work_->worker.join();
    for (const Clips* clips : {&work_->game, &work_->feedback})
        for (const engine::AudioClipPtr& clip : *clips)
            if (clip) engine::AudioClip::CompleteSilent(*clip);
}

void SoundsAhead::Finish() {
    if (work_->worker.joinable())
        work_->worker.join();
    else if (!work_->game.empty())
        MakeAll(work_->game, work_->feedback, nullptr);
    work_->game.clear();
    work_->feedback.clear();
}
