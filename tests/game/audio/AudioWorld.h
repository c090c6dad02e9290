#pragma once
// A headless world for sound tests: a fresh store, a mixer that keeps its output, and the sound manager's
// scene object as the play scene builds it. Reads what was played from the mixer's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineMixer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/content/AudioBuilder.h"
#include "tests/support/TestSupport.h"

namespace audiotest {

constexpr float kDt = 0.02f;

class AudioWorld {
public:
    /// `audio` < 0 leaves the stored "Audio" unset (its default is 1).
    explicit AudioWorld(int audio = -1) {
        engine::Log::SetEcho(false);
        store = engine::Store::Open(folder.path() / "data");
        if (audio >= 0) store->SetInt("Audio", audio);
        world->SetStore(store.get());
        world->trace().KeepInMemory(true);
        world->random().Seed(7);
    }
    ~AudioWorld() {
        world->Shutdown();
        world.reset();
        engine::Log::SetEcho(true);
    }
    /// The sound manager's object as a play scene makes it; its first frame is the next frame.
    AudioManager* Build(const char* name = "AudioManager") { return AudioBuilder::Build(*world->CreateNode(name)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kDt);
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    /// The names of the clips started since the start (or the last ClearPlayed), in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : mixer.played()) names.push_back(p.clip);
        return names;
    }
    bool MusicPlaying() const {
        AudioManager* m = AudioManager::instance;
        return m && m->srcBgm && m->srcBgm->isPlaying();
    }

    testsupport::TempFolder folder;
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::OfflineMixer& mixer = world->AddService<engine::OfflineMixer>();  // the world owns it
};

}  // namespace audiotest
