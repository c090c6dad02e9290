// Start-up of the game in a world, and the check of a game-data file.
#include "game/Boot.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/res/Resources.h"
#include "engine/res/TextFile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/content/GalleryShow.h"
#include "game/content/GameContent.h"
#include "game/core/AttributionStarter.h"
#include "game/core/Game.h"
#include "game/core/Prepare.h"
#include "game/core/Scenes.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataReader.h"
#include "game/data/StoredKeys.h"
#include "game/data/StoredProgress.h"
#include "game/feedback/Feedback.h"
#include "game/log/LogHelper.h"
#include "game/looks/LookWatch.h"
#include "game/looks/Looks.h"

namespace game {

namespace {

// The first segments of every resource path the game reads.
const char* const kResourceRoots[] = {"game_data",  "data",     "Characters", "Shields", "EnemyPrefab",
                                      "LuckPrefab", "Settings", "Loading",    "looks"};

void TraceStoreWrites(engine::World& world) {
    engine::Store* store = world.store();
    if (!store) return;
    engine::Trace* trace = &world.trace();
    // The trace on disk keeps up with the store: each write is traced, and the trace written out, just before
    // the transaction that carries it commits, so that a trace read after a kill holds all the file holds.
    store->onCommitting = [trace](std::string_view key, const nlohmann::json& value) {
        if (trace->on()) trace->Record("store", {{"key", key}, {"value", value}});
    };
    store->beforeCommit = [trace] { trace->Flush(); };
}

// The game cannot start without its data: a missing or unparsable file stops it here, with the reason.
bool GameDataReadable(const engine::World& world) {
    std::string why;
    auto text = DataManager::GetInstance().ReadText("game_data", &why, world.resources());
    if (!text) {
        engine::LogUserError("game_data: ", engine::Printable(why));
        return false;
    }
    GameData probe;
    std::vector<std::string> problems;
    if (!GameDataReader::Parse(*text, probe, problems)) {
        engine::LogUserError("game_data: ", engine::Printable(problems.front()));
        return false;
    }
    return true;
}

// Nor without its looks: the first problem of a look file stops it, with the file and the JSON path.
bool LooksReadable(const engine::World& world) {
    const engine::Resources* resources = world.resources();
    std::vector<std::string> problems;
    if (Looks::Load(resources ? resources->root() : engine::Resources::DefaultRoot(), problems)) return true;
    engine::LogUserError(engine::Printable(problems.front()));
    return false;
}

}  // namespace

bool Boot(engine::World& world, const BootOptions& options) {
    if (engine::Resources* resources = world.resources())
        for (const char* root : kResourceRoots) resources->AddRoot(root);
    TraceStoreWrites(world);
    if (!options.dataFolder.empty()) LogHelper::SetPersistentDataPath(options.dataFolder);
    DataManager::GetInstance().UseFile("game_data", options.dataFile);
    if (!GameDataReadable(world) || !LooksReadable(world)) return false;
    if (!options.show.empty() && !GalleryShow::Knows(options.show)) {
        engine::LogUserError("--show: no screen '", engine::Printable(options.show), "' (", GalleryShow::Names(), ")");
        return false;
    }
    if (engine::Store* store = world.store(); store && !options.language.empty())
        store->SetString(StoredKeys::Language.name, options.language);
    GameContent::Install(world);
    Prepare::withLoadingScreen = options.loadingScreen;
    world.LoadSceneNow(Scenes::START_SCENE);
    // The log viewer's holder is made once, outside the play scene, and keeps itself across loads.
    world.CreateNode("Game")->AddComponent<::Game>();
    if (options.feedback) world.AddService<Feedback>(world, options.feedbackSeed);
    world.CreateNode("AttributionStarter")->AddComponent<AttributionStarter>();  // keeps itself too
    if (options.watch && world.resources()) {
        auto* watch = world.CreateNode("LookWatch")->AddComponent<LookWatch>();
        watch->assets = world.resources()->root();
        watch->dataFile = options.dataFile;
    }
    if (!options.show.empty()) world.CreateNode("GalleryShow")->AddComponent<GalleryShow>()->screen = options.show;
    return true;
}

void ParseGameDataAhead(const std::string& dataFile, const std::filesystem::path& assets) {
    std::string why;
    const std::optional<std::string> text =
        engine::ReadTextFile(dataFile.empty() ? assets / "game_data.json" : std::filesystem::path(dataFile), why);
    if (!text) return;
    GameData data;
    std::vector<std::string> problems;
    GameDataReader::Parse(*text, data, problems);
}

void Leave(engine::World& world) {
    engine::Store* store = world.store();
    if (!store) return;
    StoredProgress::TakeOver();
    store->Flush();
}

int ValidateDataFile(const std::string& path, const std::string& assets) {
    // Printed to a terminal: the path and the problems (which quote the file) are escaped.
    std::string why;
    std::optional<std::string> text = engine::ReadTextFile(path, why);
    if (!text) {
        std::printf("%s\n", engine::Printable(why).c_str());
        return 1;
    }
    GameData gd;
    std::vector<std::string> problems;
    if (GameDataReader::Parse(*text, gd, problems)) {
        gd.Init();
        engine::Templates templates;  // the game's own, to check the enemy types against
        GameContent::RegisterTemplates(templates);
        std::set<int> enemyTypes = GameContent::EnemyTypes(templates);
        std::vector<std::string> more = GameDataCheck::Check(gd, &enemyTypes, problems);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    std::vector<std::string> looks =
        Looks::Check(assets.empty() ? engine::Resources::DefaultRoot() : std::filesystem::path(assets));
    problems.insert(problems.end(), looks.begin(), looks.end());
    const size_t listed = std::min(problems.size(), DataManager::kListedProblems);
    for (size_t i = 0; i < listed; ++i) std::printf("%s\n", engine::Printable(problems[i]).c_str());
    if (problems.size() > listed) std::printf("and %zu more problems\n", problems.size() - listed);
    std::string name = engine::Printable(path);
    if (problems.empty())
        std::printf("%s: no problems\n", name.c_str());
    else
        std::fprintf(stderr, "%s: %zu problem%s\n", name.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
    return static_cast<int>(problems.size());
}

}  // namespace game
