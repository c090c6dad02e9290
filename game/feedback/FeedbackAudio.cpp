/*
 * Plays clips through two audio sources added to the home node. A start needs a clip, a source
 * that still exists and the stored Audio setting, and only a start that passes all three is
 * recorded.
 */
#include "game/feedback/FeedbackAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

FeedbackAudio::FeedbackAudio(engine::World& world, engine::Node& home) : world_(world) {
    shots_ = home.AddComponent<engine::AudioSource>();
    loop_ = home.AddComponent<engine::AudioSource>();
    shots_->traced = false;  // recorded as "fx" below
    loop_->traced = false;
    loop_->loop = true;
}

bool FeedbackAudio::SoundOn() const { return Prefs::Get(StoredKeys::Audio) != 0; }

void FeedbackAudio::Record(const Clip& clip) const {
    engine::Trace& trace = world_.trace();
    if (trace.on()) trace.Record("fx", {{"kind", "sound"}, {"clip", clip->name()}});
}

void FeedbackAudio::Play(const Clip& clip) {
    if (!clip || !shots_ || !SoundOn()) return;
    shots_->PlayOneShot(clip);
    Record(clip);
}

void FeedbackAudio::Loop(const Clip& clip) {
    if (!clip || !loop_ || !SoundOn()) return;
    loop_->clip = clip;
    loop_->Play();
    Record(clip);
}

// Doesn't ask for the setting: a loop begun with sound on must still stop after sound is switched
// off.
void FeedbackAudio::StopLoop() {
    if (loop_) loop_->Stop();
}
