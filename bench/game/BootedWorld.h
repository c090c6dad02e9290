#pragma once
// The game booted for a benchmark: the packaged data on a fresh store in a folder of its own, removed again
// at the end, the logging quiet.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "game/Boot.h"

struct BootedWorld {
    /// Boots and plays `frames` frames; `before` gives the world what it must have from the boot on (physics,
    /// the trace kept).
    explicit BootedWorld(int frames, const std::function<void(engine::World&)>& before = {}) {
        engine::Log::SetEcho(false);
        folder = std::filesystem::temp_directory_path() / ("bulwark-bench-" + std::to_string(getpid()));
        store = engine::Store::Open(folder);
        world = std::make_unique<engine::World>();
        world->SetStore(store.get());
        world->SetResources(&resources);
        if (before) before(*world);
        game::Boot(*world, {});
        for (int i = 0; i < frames; ++i) world->Frame(kDt);
    }
    ~BootedWorld() {
        world.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    BootedWorld(const BootedWorld&) = delete;
    BootedWorld& operator=(const BootedWorld&) = delete;

    static constexpr float kDt = 1.f / 60.f;
    std::filesystem::path folder;
    std::unique_ptr<engine::Store> store;
    engine::Resources resources{BULWARK_ASSETS_DIR};
    std::unique_ptr<engine::World> world;
};
