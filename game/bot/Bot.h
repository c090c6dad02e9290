#pragma once
// The autoplay bot: plays the game through the real input path, as a player's finger would. Before each
// frame the program hands it the frame's input (where the devices or a replay would feed); the bot looks
// at the screen (BotView: the interface shown, the projectiles' positions and motion, never the game's
// state), and the step installed for the screen that shows feeds its finger (BotFinger: presses, moves
// and releases at window pixels). A screen with no step ends the run, as does one that stays unchanged
// for too long. The run ends at the start of the level after the last one to play (its levels are left
// behind through every screen that follows them: the unlock panel, the lucky draw).
//
//   Bot bot(world, options);
//   BotSteps::InstallStandard(bot);                       // every screen of the game
//   while (bot.Step(world.input(), dt)) world.Frame(dt);
//   std::puts(bot.Summary().c_str());  // autoplay: played P, won W, deaths D, coins C, frames F
//
// The bot draws its own randomness from its seed and never the game's, so a recorded bot run replays.
#include <array>
#include <memory>
#include <random>
#include <string>

#include "game/bot/BotFinger.h"
#include "game/bot/BotOptions.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotStep.h"
#include "game/bot/BotView.h"

namespace engine {
class Input;
class World;
}  // namespace engine

struct BotStats {
    int played = 0;        ///< levels started (a revive's or a retry's replay is the same level)
    int won = 0;           ///< victories shown
    int skipped = 0;       ///< lost levels left with "SKIP"
    int deaths = 0;        ///< the warrior's falls
    int coins = 0;         ///< coins gained during the run
    long long frames = 0;  ///< frames played by the bot
};

class Bot {
public:
    Bot(engine::World& world, BotOptions options);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    /// The step that plays `screen` from now on (replacing any before; null removes it).
    void Install(BotScreen screen, std::unique_ptr<BotStep> step);
    bool installed(BotScreen screen) const { return steps_[static_cast<int>(screen)] != nullptr; }

    /// Before a frame of `dt` seconds: looks at the screen and feeds `input`. False once the run is over
    /// (the frame is then not to be run).
    bool Step(engine::Input& input, float dt);
    bool over() const { return over_; }
    /// Why the run ended (empty while it goes on).
    const std::string& endReason() const { return endReason_; }
    const BotStats& stats() const { return stats_; }
    BotScreen screen() const { return screen_; }
    /// Its finger as the last step left it (to read where it is).
    const BotFinger& finger() const { return finger_; }
    /// "autoplay: played P, won W, deaths D, coins C, frames F".
    std::string Summary() const;

private:
    void Enter(BotScreen screen);
    void End(std::string reason);
    void Count();
    float StallLimit(BotScreen screen) const;
    int LevelsToPlay() const;

    engine::World& world_;
    BotOptions options_;
    BotView view_;
    BotFinger finger_;
    std::mt19937 choices_;
    std::array<std::unique_ptr<BotStep>, kBotScreenCount> steps_;
    BotScreen screen_ = BotScreen::Loading;
    float onScreen_ = 0.f, lastDt_ = 0.f;
    bool over_ = false, fallen_ = false, resultCounted_ = false;
    bool coinsKnown_ = false;
    int coinsAtStart_ = 0;
    BotStats stats_;
    std::string endReason_;
};
