// The program: reads the flags, opens the store and resources, installs the
// game, and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>

#include "app/EngineServices.h"
#include "app/FrameInput.h"
#include "app/Options.h"
#include "app/Run.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserFrames.h"
#endif
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/Store.h"
#include "engine/time/Random.h"
#include "engine/trace/Trace.h"
#include "game/Boot.h"
#include "game/bot/Bot.h"
#include "game/bot/BotSteps.h"
#include "game/content/LoadingScene.h"
#include "game/content/SoundsAhead.h"
#include "game/core/ProductNames.h"
#include "game/looks/Looks.h"

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWorkers = false;  // a page has no threads: what would run beside the window runs when taken
constexpr std::launch kBeside = std::launch::deferred;
#else
constexpr bool kWorkers = true;
constexpr std::launch kBeside = std::launch::async;
#endif
#if defined(__EMSCRIPTEN__) || defined(__SANITIZE_ADDRESS__)
constexpr bool kQuickEnd = false;  // a page's frames outlive main; a sanitizer's leak check runs at a full exit
#else
constexpr bool kQuickEnd = true;  // see main
#endif

int Run(int argc, char** argv) {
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
    if (!options.validateFile.empty())
        return game::ValidateDataFile(options.validateFile, options.assetsDir) == 0 ? 0 : 1;
    // The terminal carries the user's lines; the log file in the data folder, every line.
    engine::Log::SetEcho(options.verbose ? engine::Log::Echo::All : engine::Log::Echo::User);
    // The device is asked for its folder only when nothing else names one, as asking creates it.
    const std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir, ProductNames::DataFolder(), [] {
        return engine::Device::PersistentDataFolder(ProductNames::TITLE);
    });
    // One copy at a time: two on one folder would each overwrite the other's progress (and its log).
    engine::DataFolderLock folderLock(ProductNames::LOCK_FILE);
    std::string why;
    if (const auto taken = folderLock.Take(dataFolder, why); taken == engine::DataFolderLock::Result::Busy) {
        std::fprintf(stderr, "bulwark: another copy of the game is using the data folder %s; close it first\n",
                     dataFolder.string().c_str());
        return 1;
    } else if (taken == engine::DataFolderLock::Result::Unavailable) {
        engine::LogWarning("data folder: ", why, "; nothing keeps a second copy of the game off it");
    }
    engine::Log::WriteToFolder(dataFolder / "logs", ProductNames::LOG_FILE);
    // The clips are made beside everything below; nothing waits for them (see SoundsAhead.h). With a window
    // they are made once its first frame is shown: nothing sounds that soon, and making them beside the
    // window's opening slowed it (the two threads' page faults and unmappings wait on each other).
    SoundsAhead sounds(options.headless ? SoundsAhead::Making::Worker : SoundsAhead::Making::OnBegin);
    app::FrameInput frameInput;
    if (!options.replayFile.empty() && !frameInput.LoadReplay(options.replayFile)) return 1;
    const std::filesystem::path assets =
        options.assetsDir.empty() ? engine::Resources::DefaultRoot() : std::filesystem::path(options.assetsDir);
    if (!std::filesystem::is_directory(assets)) {
        engine::LogUserError("no resources folder at ", assets.string(), " (give its place with --assets DIR)");
        return 1;
    }

    // A run begins on the loading screen with a window (it waits for a tap); a replay begins as its recording.
    bool loadingScreen = !options.headless && !options.skipLoading;
    if (const std::optional<bool> recorded = frameInput.replayLoadingScreen()) {
        if (*recorded && options.headless)
            engine::LogUserWarning("replay: ", options.replayFile,
                                   " began on the loading screen, which needs a window: replayed without it");
        loadingScreen = *recorded && !options.headless;
    }
    if (!options.show.empty()) loadingScreen = options.show == "loading" && !options.headless;  // a picture's start

    // A window opens (and shows a frame) before the game waits on anything: the store may wait on another
    // program's lock, and the game's start reads its data and builds its scenes. Beside the opening, workers
    // decode the loading screen's pictures, open the store and read the game data and the looks; the game
    // takes them after.
    app::OpenedWindow window;
    std::future<std::unique_ptr<engine::Store>> storeAhead;
    if (!options.headless) {
        std::shared_ptr<engine::PngAhead> firstPictures;
        if (loadingScreen && kWorkers)
            firstPictures = std::make_shared<engine::PngAhead>(LoadingScene::PictureFiles(assets));
        storeAhead = std::async(kBeside, [&dataFolder, &options, &assets] {
            std::unique_ptr<engine::Store> opened = engine::Store::Open(dataFolder);
            game::ParseGameDataAhead(options.dataFile, assets);
            Looks::ReadAhead(assets);
            return opened;
        });
        window = app::OpenWindow(options, &frameInput, dataFolder);
        window.pictures = std::move(firstPictures);
        window.afterFirstFrame = [&sounds] { sounds.Begin(); };
    }

    // The store and resources outlive the world: components may store in OnDestroy.
    // Never null: a store that cannot open its file plays without saving and tries again on each flush.
    std::unique_ptr<engine::Store> store = storeAhead.valid() ? storeAhead.get() : engine::Store::Open(dataFolder);
    engine::Resources resources(assets);

    std::unique_ptr<Bot> bot;  // --autoplay; it keeps nothing of the world it reads
    engine::World world;
    const uint32_t seed = options.seeded ? options.seed : frameInput.replaySeed().value_or(engine::Random::FreshSeed());
    world.random().Seed(seed);
    if (!options.traceFile.empty() && !world.trace().WriteTo(options.traceFile)) return 1;
    world.trace().Record("run", {{"seed", seed}});  // first in the trace: `--seed` repeats the run
    if (!options.recordFile.empty()) frameInput.RecordTo(options.recordFile, seed, loadingScreen);
    world.SetStore(store.get());
    world.SetResources(&resources);
    app::AddEngineServices(world, !options.headless);

    game::BootOptions boot;
    boot.dataFile = options.dataFile;
    boot.dataFolder = dataFolder.string();
    boot.loadingScreen = loadingScreen;
    boot.language = options.language;
    boot.show = options.show;
    boot.feedback = options.feedback;
    boot.feedbackSeed = seed;
    // A designer's hot reload belongs to a window; a headless run or a replay plays what it started with.
    boot.watch = options.watch && !options.headless && options.replayFile.empty();
    if (options.autoplay) {
        BotOptions play;
        play.levels = options.autoplayLevels;
        play.ReactLikeAPerson(options.botReactionMs / 1000.f);
        play.missChance = options.botMiss;
        play.seed = seed;
        bot = std::make_unique<Bot>(world, play);
        BotSteps::InstallStandard(*bot);
        frameInput.DriveWith([&bot](engine::Input& input, float dt) { return bot->Step(input, dt); });
    }
#ifdef __EMSCRIPTEN__
    // A page's frames outlive this call, which never returns: the bot's last line comes when they stop.
    if (bot) app::AtBrowserStop([&bot] { std::printf("%s\n", bot->Summary().c_str()); });
#endif
    int code = 1;
    if (game::Boot(world, boot))
        code = options.headless ? app::RunHeadless(world, options, &frameInput)
                                : app::RunWindowed(world, options, &frameInput, &window);
    world.Shutdown();
    game::Leave(world);
    if (bot) std::printf("%s\n", bot->Summary().c_str());  // the run's last line
    if (kQuickEnd) (void)window.window.release();          // the system closes it at the exit (see main)
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const int code = Run(argc, argv);
    if (!kQuickEnd) return code;
    // Everything the run keeps is written by now: the world is gone, the store written and closed, the trace
    // and the recording closed. What is left (the window, the GL driver and its compiler, the libraries'
    // own state) the system takes back at once; taking it apart here first only makes the end slower.
    engine::Log::CloseFile();
    std::fflush(nullptr);
    std::_Exit(code);
}
