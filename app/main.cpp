// The program: reads the flags, opens the store and resources, installs the
// game, and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/EngineServices.h"
#include "app/Options.h"
#include "app/Run.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/Boot.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "bulwark: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (!options.validateFile.empty()) return game::ValidateDataFile(options.validateFile) == 0 ? 0 : 1;

    // The store and resources outlive the world: components may store in OnDestroy.
    const std::filesystem::path dataFolder =
        engine::ResolveDataFolder(options.dataDir, engine::Device::PersistentDataFolder());
    // Never null: a store that cannot open its file plays without saving and tries again on each flush.
    std::unique_ptr<engine::Store> store = engine::Store::Open(dataFolder);
    engine::Resources resources(BULWARK_ASSETS_DIR);

    engine::World world;
    if (options.seeded) world.random().Seed(options.seed);
    if (!options.traceFile.empty() && !world.trace().WriteTo(options.traceFile)) return 1;
    world.SetStore(store.get());
    world.SetResources(&resources);
    app::EngineServices services(world, !options.headless);

    game::BootOptions boot;
    boot.dataFile = options.dataFile;
    boot.dataFolder = dataFolder.string();
    boot.loadingScreen = !options.headless && !options.skipLoading;  // it waits for a tap: windows only
    int code = 1;
    if (game::Boot(world, boot))
        code = options.headless ? app::RunHeadless(world, options) : app::RunWindowed(world, options);
    world.Shutdown();
    store->Flush();
    return code;
}
