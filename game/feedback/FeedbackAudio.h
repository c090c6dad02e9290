#pragma once
// The feedback's sounds: two sources of its own on its own node (one-shots, and the loop of the flying
// shield), so that they never take the place of a clip waiting on the game's effects source. They obey the
// "Audio" setting like every effect, and each one that starts is recorded in the trace as
// {"event":"fx","kind":"sound","clip":NAME} (the sources themselves stay out of the trace's "sound" lines).

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Node;
class World;
}  // namespace engine

class FeedbackAudio {
public:
    using Clip = engine::AudioClipPtr;

    FeedbackAudio(engine::World& world, engine::Node& home);
    void Play(const Clip& clip);
    /// Starts `clip` looping (replacing a loop that plays); StopLoop ends it.
    void Loop(const Clip& clip);
    void StopLoop();

private:
    bool SoundOn() const;
    void Record(const Clip& clip) const;

    engine::World& world_;
    engine::Ref<engine::AudioSource> shots_, loop_;
};
