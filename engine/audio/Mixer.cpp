/*
 * Keeps the game thread's half of the mixing: slots for sources and voices, whose indices are the
 * same ones the engine uses. Requests become MixCommands staged in engine_, and they take effect
 * only after a Publish, from Flush or SendNow. StartVoice claims a voice, holds its clip and
 * stages Play; the engine later marks the voice Finished, and Reclaim then drops the clip and
 * frees the slot. LateUpdate runs this cycle once a frame.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Volumes come from game data and scenes: NaN must become silence, not pass through a clamp.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

MixCommand Cmd(MixCommand::Kind kind) {
    MixCommand c;
    c.kind = kind;
    return c;
}

}  // namespace

Mixer::Mixer(int outputRate) : engine_(outputRate) { Lifecycle::instance().Add(this); }

// Sources can outlive the mixer, so each is cut loose here: a null mixer_ and indices of -1 leave
// it no way back into freed slots.
Mixer::~Mixer() {
    Lifecycle::instance().Remove(this);
    for (auto& s : sources_)
        if (s.owner) {
            s.owner->mixer_ = nullptr;
            s.owner->slot_ = -1;
            s.owner->mainVoice_ = -1;
        }
}

// [SECTION] whole-mix controls

void Mixer::SetMasterVolume(float volume) {
    master_ = Unit(volume);
    MixCommand c = Cmd(MixCommand::Kind::MasterVolume);
    c.gain = master_;
    SendNow(c);
}

void Mixer::PauseAll() {
    userPaused_ = true;
    SendNow(Cmd(MixCommand::Kind::PauseAll));
}

void Mixer::ResumeAll() {
    userPaused_ = false;
    // The engine has one pause flag for two reasons to pause. A resume asked for in the background
    // only clears userPaused_; OnAppResume then sends the real one.
    if (!appPaused_) SendNow(Cmd(MixCommand::Kind::ResumeAll));
}

void Mixer::OnAppPause() {
    appPaused_ = true;
    SendNow(Cmd(MixCommand::Kind::PauseAll));
}

void Mixer::OnAppResume() {
    appPaused_ = false;
    // A pause the game asked for outlives the trip to the background.
    if (!userPaused_) SendNow(Cmd(MixCommand::Kind::ResumeAll));
}

void Mixer::PauseMusic() {
    musicPaused_ = true;
    SendNow(Cmd(MixCommand::Kind::PauseMusic));
}

void Mixer::ResumeMusic() {
    musicPaused_ = false;
    SendNow(Cmd(MixCommand::Kind::ResumeMusic));
}

int Mixer::activeVoices() const {
    int n = 0;
    for (int v = 0; v < kMaxVoices; ++v)
        if (VoiceSounding(v)) ++n;
    return n;
}

void Mixer::Flush() {
    for (int s = 0; s < kMaxSources; ++s)
        if (sources_[s].owner) SyncSource(s);
    engine_.Publish();
}

// Reclaim comes first so that ended voices are free again, and AfterFlush last so that a mixer
// which renders there already sees this frame's commands.
void Mixer::LateUpdate(float /*dt*/, float unscaledDt) {
    Reclaim();
    Flush();
    AfterFlush(unscaledDt);
}

// [SECTION] commands

void Mixer::Send(const MixCommand& command) {
    if (engine_.Stage(command)) return;
    // Only when the audio thread has stopped taking commands (a stalled device): say it once.
    if (!warnedQueue_) LogError("mixer: command queue full; sounds are being dropped");
    warnedQueue_ = true;
}

// Publishing hands over the whole batch, so sounds staged earlier in the frame start now too,
// without waiting for LateUpdate.
void Mixer::SendNow(const MixCommand& command) {
    Send(command);
    engine_.Publish();
}

// Sends a source's settings only when they differ from the last ones sent. A new slot holds volume
// -1, which Unit can never return, so the first call always sends.
void Mixer::SyncSource(int slot) {
    SourceSlot& s = sources_[slot];
    const AudioSource& src = *s.owner;
    const float volume = Unit(src.volume);
    if (volume == s.volume && src.mute == s.mute && src.loop == s.loop && src.music == s.music) return;
    s.volume = volume;
    s.mute = src.mute;
    s.loop = src.loop;
    s.music = src.music;
    MixCommand c = Cmd(MixCommand::Kind::SourceParams);
    c.source = static_cast<uint16_t>(slot);
    c.gain = volume;
    c.mute = s.mute;
    c.loop = s.loop;
    c.music = s.music;
    Send(c);
}

// Finished means the engine has let go of its clip pointer, so only then may the slot drop its
// reference. The owner's mainVoice_ is cleared as well, or it would later point at another
// source's sound in the reused voice.
void Mixer::Reclaim() {
    for (int v = 0; v < kMaxVoices; ++v) {
        VoiceSlot& slot = voices_[v];
        if (!slot.inUse || engine_.voiceState(v) != VoiceState::Finished) continue;
        if (slot.source >= 0 && sources_[slot.source].owner && sources_[slot.source].owner->mainVoice_ == v)
            sources_[slot.source].owner->mainVoice_ = -1;
        slot = VoiceSlot{};
        engine_.MarkFree(v);
    }
}

int Mixer::FreeVoice() const {
    for (int v = 0; v < kMaxVoices; ++v)
        if (!voices_[v].inUse) return v;
    return -1;
}

// [SECTION] the sources' side

int Mixer::Register(AudioSource* source) {
    for (int s = 0; s < kMaxSources; ++s) {
        if (sources_[s].owner) continue;
        sources_[s] = SourceSlot{};
        sources_[s].owner = source;
        return s;
    }
    LogError("mixer: more than ", kMaxSources, " audio sources; ", source->node().name, " stays silent");
    return -1;
}

// The stop must be staged while the slot is still this source's. Detaching its voices keeps
// Reclaim from touching the slot's next owner.
void Mixer::Unregister(AudioSource* source) {
    if (source->slot_ < 0) return;
    StopSource(*source);
    for (auto& v : voices_)
        if (v.source == source->slot_) v.source = -1;  // the voices die on their own; the slot is free now
    sources_[source->slot_] = SourceSlot{};
}

int Mixer::StartVoice(AudioSource& source, const AudioClipPtr& clip, float delay, float volumeScale, bool oneShot) {
    // Staged ahead of Play, so the voice's first sample already has the current volume, mute and
    // loop.
    SyncSource(source.slot_);
    int v = FreeVoice();
    if (v < 0) {
        // Voices that ended since the last LateUpdate are still held: take them back before giving up.
        Reclaim();
        v = FreeVoice();
    }
    if (v < 0) {
        if (!warnedVoices_)
            LogWarning("mixer: all ", kMaxVoices, " voices busy; dropping ", clip->name(), " (said once)");
        warnedVoices_ = true;
        return -1;
    }
    const float scale = Unit(volumeScale);
    const float seconds = std::isfinite(delay) ? std::max(delay, 0.f) : 0.f;
    // The command carries a raw clip pointer; this slot's shared one keeps the clip alive until
    // Reclaim.
    voices_[v] = VoiceSlot{clip, source.slot_, true};
    engine_.MarkQueued(v);
    MixCommand c = Cmd(MixCommand::Kind::Play);
    c.voice = static_cast<uint16_t>(v);
    c.source = static_cast<uint16_t>(source.slot_);
    c.clip = clip.get();
    // Delay in output frames: 0.25 s at 48000 Hz gives 12000.
    c.frames = static_cast<uint32_t>(std::min<double>(std::lround(seconds * engine_.outputRate()), 4.0e9));
    c.gain = scale;
    c.oneShot = oneShot;
    if (!engine_.Stage(c)) {
        Send(c);  // logs the full queue
        voices_[v] = VoiceSlot{};
        engine_.MarkFree(v);
        return -1;
    }
    if (recordsPlays())
        OnPlayed(PlayedSound{clip->name(), source.node().name, Unit(source.volume) * scale, seconds, oneShot,
                             source.music, source.world().time().frameCount()});
    return v;
}

void Mixer::StopVoice(int voice) {
    if (voice < 0) return;
    MixCommand c = Cmd(MixCommand::Kind::StopVoice);
    c.voice = static_cast<uint16_t>(voice);
    Send(c);
}

void Mixer::SeekVoice(int voice, float seconds) {
    if (voice < 0 || !voices_[voice].clip) return;
    MixCommand c = Cmd(MixCommand::Kind::SeekVoice);
    c.voice = static_cast<uint16_t>(voice);
    const double s = std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.0;
    // Counted at the clip's own rate, not the output's: 2 s into a 44100 Hz clip is frame 88200.
    // The engine limits it to the clip's length.
    c.frames = static_cast<uint32_t>(std::min<double>(s * voices_[voice].clip->sampleRate(), 4.0e9));
    Send(c);
}

void Mixer::PauseSource(const AudioSource& source, bool pause) {
    MixCommand c = Cmd(pause ? MixCommand::Kind::PauseSource : MixCommand::Kind::UnPauseSource);
    c.source = static_cast<uint16_t>(source.slot_);
    Send(c);
}

void Mixer::StopSource(const AudioSource& source) {
    MixCommand c = Cmd(MixCommand::Kind::StopSource);
    c.source = static_cast<uint16_t>(source.slot_);
    Send(c);
}

// Queued counts, so a sound is reported as playing from the moment it is asked for; a paused voice
// stays Playing.
bool Mixer::VoiceSounding(int voice) const {
    if (voice < 0 || !voices_[voice].inUse) return false;
    const VoiceState s = engine_.voiceState(voice);
    return s == VoiceState::Queued || s == VoiceState::Playing;
}

float Mixer::VoiceTime(int voice) const {
    if (!VoiceSounding(voice) || !voices_[voice].clip) return 0.f;
    return static_cast<float>(engine_.voicePosition(voice)) / static_cast<float>(voices_[voice].clip->sampleRate());
}

}  // namespace engine
