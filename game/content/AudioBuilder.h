#pragma once
// The sound manager's scene object: the music source (first), the effects source (second) and the
// AudioManager holding every clip of GameSounds. Each play scene builds one; all but the first remove
// themselves (the first survives scene loads).
namespace engine {
class Node;
}
class AudioManager;

class AudioBuilder {
public:
    AudioBuilder() = delete;
    /// Puts the sources and the manager on `node`; returns the manager.
    static AudioManager* Build(engine::Node& node);
};
