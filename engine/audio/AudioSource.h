#pragma once
// A sound source on a node: one main clip (Play, PlayDelayed, Pause, Stop) and any number of overlapping
// one-shots (PlayOneShot). It plays through the World's Mixer service; without one it stays silent.
//
//   auto* sfx = node->AddComponent<AudioSource>();
//   sfx->volume = 0.8f;
//   sfx->PlayOneShot(clang);            // overlaps whatever the source is playing
//   music->clip = loop; music->loop = true; music->music = true; music->Play();
//
// Field changes (volume, mute, loop, music) reach sounds already playing at the end of the frame.
// Deactivating or destroying the node stops the source.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Mixer;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClipPtr clip;   ///< what Play and PlayDelayed start
    float volume = 1.f;  ///< [0, 1]; scales the main clip and the one-shots, also while they play
    bool loop = false;   ///< the main clip starts again at its end (one-shots never loop)
    bool mute = false;   ///< silent, but time goes on
    bool music = false;  ///< the mixer's PauseMusic holds this source
    /// Each start is recorded in the trace ("sound"); a source whose owner traces its sounds its own way
    /// turns it off.
    bool traced = true;

    /// Starts `clip` from its beginning, replacing the main clip if one is playing; unpauses the source.
    void Play();
    /// Play after `seconds` of audio output (not game time); a later Play or PlayDelayed replaces it.
    void PlayDelayed(float seconds);
    /// Holds the main clip and the one-shots where they are.
    void Pause();
    void UnPause();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once at volume * volumeScale (volumeScale in [0, 1]), overlapping everything else.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);
    /// Moves the main clip to `seconds` from its start.
    void SetTime(float seconds);

    /// True while the main clip plays or waits out its delay (false while paused).
    bool isPlaying() const;
    /// True after Pause until UnPause, Play or Stop.
    bool isPaused() const { return paused_; }
    /// The main clip's position in seconds (0 when it is not playing).
    float time() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Mixer;
    Mixer* Bind();
    void PlayMain(float delay);
    void RecordTrace(const AudioClip& played, float delay, bool oneShot) const;

    Mixer* mixer_ = nullptr;
    int slot_ = -1;
    int mainVoice_ = -1;
    bool paused_ = false;
};

}  // namespace engine
