/*
 * Forwards a source's playback calls to the World's Mixer, registering with it on first need.
 * Starting a sound or pausing binds the source; the other calls do nothing, or report not playing,
 * while it is unbound. The main clip is followed through one voice handle, whereas one-shots are
 * reached only through the mixer's per-source calls.
 */
#include "engine/audio/AudioSource.h"

#include <string>
#include <unordered_set>

#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

namespace engine {

namespace {

// Copies of one template share their node's name: a clip missing from the template is said once, not once
// per arrow that carries it.
void WarnNoClip(const Node& node, const char* what) {
    // The key joins name and action, so "Arrow/Play" and "Arrow/PlayOneShot" are each logged once.
    static std::unordered_set<std::string> warned;
    if (warned.insert(node.name + '/' + what).second)
        LogWarning("audio source ", node.name, ": ", what, " without a clip (said once for this name)");
}

}  // namespace

AudioSource::~AudioSource() {
    if (mixer_) mixer_->Unregister(this);
}

// The mixer is remembered only after a slot is granted, so a failed attempt is tried again at the
// next call.
Mixer* AudioSource::Bind() {
    if (mixer_) return mixer_;
    Mixer* m = world().GetService<Mixer>();
    if (!m) return nullptr;  // no sound in this World: callers need not care
    slot_ = m->Register(this);
    if (slot_ < 0) return nullptr;
    mixer_ = m;
    return mixer_;
}

void AudioSource::Play() { PlayMain(0.f); }

void AudioSource::PlayDelayed(float seconds) { PlayMain(seconds); }

void AudioSource::PlayMain(float delay) {
    // Returning here leaves a main clip that is already playing, and the paused state, untouched.
    if (!clip) {
        WarnNoClip(node(), "Play");
        return;
    }
    Mixer* m = Bind();
    if (!m) return;
    m->StopVoice(mainVoice_);
    // The pause is lifted before the new voice starts, which also resumes one-shots that were held
    // with the source.
    if (paused_) m->PauseSource(*this, false);
    paused_ = false;
    mainVoice_ = m->StartVoice(*this, clip, delay, 1.f, false);
    if (mainVoice_ >= 0) RecordTrace(*clip, delay, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        WarnNoClip(node(), "PlayOneShot");
        return;
    }
    Mixer* m = Bind();
    if (!m) return;
    // The voice handle is not kept, so isPlaying, time and SetTime never see one-shots. Unlike
    // Play, this leaves a paused source paused.
    if (m->StartVoice(*this, oneShot, 0.f, volumeScale, true) >= 0) RecordTrace(*oneShot, 0.f, true);
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    // Bound now, so that one-shots started while paused are held as well.
    if (Mixer* m = Bind()) m->PauseSource(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // No Bind is needed: a source without a mixer has nothing held there.
    if (mixer_) mixer_->PauseSource(*this, false);
}

void AudioSource::Stop() {
    paused_ = false;
    if (!mixer_) return;
    mixer_->StopSource(*this);
    mainVoice_ = -1;
}

void AudioSource::SetTime(float seconds) {
    if (mixer_) mixer_->SeekVoice(mainVoice_, seconds);
}

bool AudioSource::isPlaying() const { return !paused_ && mixer_ && mixer_->VoiceSounding(mainVoice_); }

float AudioSource::time() const { return mixer_ ? mixer_->VoiceTime(mainVoice_) : 0.f; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (!mixer_) return;
    mixer_->Unregister(this);
    // Cleared so that the destructor does not unregister a second time.
    mixer_ = nullptr;
    slot_ = -1;
    mainVoice_ = -1;
}

// The volume recorded is the source's own; a one-shot's volumeScale is not included.
void AudioSource::RecordTrace(const AudioClip& played, float delay, bool oneShot) const {
    engine::Trace& trace = world().trace();
    if (!traced || !trace.on()) return;
    trace.Record("sound", {{"clip", played.name()},
                           {"source", node().name},
                           {"volume", volume},
                           {"delay", delay},
                           {"oneShot", oneShot},
                           {"music", music}});
}

}  // namespace engine
