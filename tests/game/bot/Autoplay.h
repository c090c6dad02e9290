#pragma once
// The game as the program plays it with the autoplay bot: the engine services, the bot's standard steps
// feeding engine::Input through the program's frame input, the headless loop; read from the trace.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineServices.h"
#include "app/FrameInput.h"
#include "app/Run.h"
#include "engine/input/Input.h"
#include "game/bot/Bot.h"
#include "game/bot/BotSteps.h"
#include "tests/game/GameTestKit.h"

namespace bottest {

inline constexpr uint32_t kSeed = 1;

/// A game the bot plays through the program's headless loop, from a fresh store starting at `level`.
struct Autoplay {
    testkit::GameWorld g;
    std::unique_ptr<Bot> bot;
    app::FrameInput input;

    explicit Autoplay(BotOptions options = {}, int level = 1) {
        g.world->random().Seed(kSeed);
        app::AddEngineServices(*g.world, false);
        g.prefs().SetInt("Level", level);
        options.seed = kSeed;
        bot = std::make_unique<Bot>(*g.world, options);
        BotSteps::InstallStandard(*bot);
        Bot* b = bot.get();
        input.DriveWith([b](engine::Input& in, float dt) { return b->Step(in, dt); });
    }
    ~Autoplay() { g.world->Shutdown(); }
    /// Boots and plays until the bot ends the run; false when the program's loop fails.
    bool Run(const std::string& record = "") {
        g.Boot();
        if (!record.empty()) input.RecordTo(record, kSeed, false);
        app::Options options;
        options.headless = true;
        return app::RunHeadless(*g.world, options, &input) == 0;
    }
    const std::vector<engine::TraceEvent>& Events() const { return g.world->trace().events(); }
    int Count(const char* kind, const std::function<bool(const nlohmann::json&)>& match = {}) const {
        int n = 0;
        for (const engine::TraceEvent& e : g.world->trace().Of(kind)) n += !match || match(e.fields);
        return n;
    }
    bool Reached(const char* phase) const {
        return Count("phase", [phase](const nlohmann::json& f) { return f["phase"] == phase; }) > 0;
    }
    /// The controls clicked, in order.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (const engine::TraceEvent& e : g.world->trace().Of("ui_click")) out.push_back(e.fields["node"]);
        return out;
    }
};

/// Options for a bot that plays `n` levels.
inline BotOptions Levels(int n) {
    BotOptions o;
    o.levels = n;
    return o;
}

// Matches of "hit" events: a projectile blocked by the shield; one on the warrior's body.
inline bool Blocked(const nlohmann::json& f) { return f["target"] == "shield" && f["block"] == true; }
inline bool OnTheBody(const nlohmann::json& f) { return f["target"] == "body"; }

}  // namespace bottest
