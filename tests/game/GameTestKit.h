#pragma once
// What the game's tests share: a temporary folder, a world with a fresh store and the packaged resources
// booted into the play scene, game-data variants written next to it, and readers of the trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/Boot.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/ui/L.h"
#include "tests/support/TestSupport.h"

namespace testkit {

using testsupport::TempFolder;

namespace fs = std::filesystem;


inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// The packaged game data as JSON.
inline nlohmann::json PackagedData() {
    return nlohmann::json::parse(ReadFile(fs::path(BULWARK_ASSETS_DIR) / "game_data.json"));
}

/// The number (from 1) of the first packaged level that `match` accepts, or 0 when none does.
inline int FirstLevelWhere(const std::function<bool(const nlohmann::json&)>& match) {
    const nlohmann::json levels = PackagedData()["levels"];
    for (size_t i = 0; i < levels.size(); ++i)
        if (match(levels[i])) return static_cast<int>(i) + 1;
    return 0;
}

/// The numbers of the packaged levels, 1 to the last: what the tests of each level run over
/// (INSTANTIATE_TEST_SUITE_P(..., ::testing::ValuesIn(PackagedLevelNumbers()), LevelTestName)).
inline std::vector<int> PackagedLevelNumbers() {
    std::vector<int> numbers(PackagedData()["levels"].size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) + 1;
    return numbers;
}
/// A level's test name: "Level7".
inline std::string LevelTestName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

/// A world with a fresh store in a temporary folder and the packaged resources. The store and the
/// resources outlive the world (the world is destroyed first).
class GameWorld {
public:
    GameWorld() {
        engine::Log::SetEcho(false);
        store = engine::Store::Open(folder.path() / "data");
        world = std::make_unique<engine::World>();
        world->SetStore(store.get());
        world->SetResources(&resources);
        world->trace().KeepInMemory(true);
        G::dc.items.clear();
        G::isPlaying = false;
        L::Reset();  // the table of an earlier test's language
    }
    ~GameWorld() {
        world.reset();
        DataManager::GetInstance().UseFile("game_data", {});
    }

    /// Writes the packaged data changed by `edit` next to the store and plays it from now on.
    void UseData(const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json data = PackagedData();
        edit(data);
        fs::path file = folder.path() / "game_data.json";
        std::ofstream(file) << data.dump(2);
        dataFile = file.string();
    }
    /// Boots the game and runs the start-up scene's one frame: the play scene is built, its first frame is
    /// the next frame.
    void Boot() {
        BootToStartUp();
        Frames(1);
    }
    /// Boots the game into the start-up scene ("Prepare" runs on the next frame).
    void BootToStartUp() {
        game::BootOptions options;
        options.dataFile = dataFile;
        options.dataFolder = folder.path().string();
        options.feedback = feedback;
        ASSERT_TRUE(game::Boot(*world, options));
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }
    /// Runs frames of 0.02 s for `seconds` of real time.
    void Run(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }

    GameManager* gm() const { return GameManager::instance; }
    engine::Store& prefs() { return *store; }
    /// The phases recorded, in order.
    std::vector<std::string> Phases() const {
        std::vector<std::string> out;
        for (auto& e : world->trace().Of("phase")) out.push_back(e.fields["phase"].get<std::string>());
        return out;
    }
    /// The values written under `key`, in order.
    std::vector<nlohmann::json> Writes(const std::string& key) const {
        std::vector<nlohmann::json> out;
        for (auto& e : world->trace().Of("store"))
            if (e.fields["key"] == key) out.push_back(e.fields["value"]);
        return out;
    }
    /// The operations fired by delayed calls, in order.
    std::vector<std::string> Invoked() const {
        std::vector<std::string> out;
        for (auto& e : world->trace().Of("invoke")) out.push_back(e.fields["operation"].get<std::string>());
        return out;
    }

    TempFolder folder;
    std::unique_ptr<engine::Store> store;
    engine::Resources resources{BULWARK_ASSETS_DIR};
    std::unique_ptr<engine::World> world;
    std::string dataFile;
    bool feedback = true;  ///< the game's feedback (Feedback): off plays the game as --no-fx does
};

}  // namespace testkit
