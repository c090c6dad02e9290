/*
 * Puts two audio sources and the sound manager on one node, keeping the music source ahead of the
 * effects source, then hands the manager its clips from the shared GameSounds.
 */
#include "game/content/AudioBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/content/GameSounds.h"

AudioManager* AudioBuilder::Build(engine::Node& node) {
    const GameSounds& sounds = GameSounds::Get();
    auto* bgm = node.AddComponent<engine::AudioSource>();
    bgm->clip = sounds.music;
    bgm->loop = true;
    bgm->music = true;
    bgm->volume = GameSounds::kMusicVolume;
    node.AddComponent<engine::AudioSource>();  // the effects: clip and volume come with each sound
    auto* manager = node.AddComponent<AudioManager>();
    sounds.AssignTo(*manager);
    return manager;
}
