#include "game/bot/Bot.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/G.h"

namespace {

// Seconds a screen may stay as it is before the bot gives up: the waves of a level take well under a
// minute; a screen waiting for a tap or a panel that does not open means the bot cannot go on.
constexpr float kPlayLimit = 300.f;
constexpr float kScreenLimit = 60.f;

}  // namespace

Bot::Bot(engine::World& world, BotOptions options) : world_(world), options_(options), view_(world, options.seed) {}

Bot::~Bot() = default;

void Bot::Install(BotScreen screen, std::unique_ptr<BotStep> step) {
    steps_[static_cast<int>(screen)] = std::move(step);
}

bool Bot::Step(engine::Input& input, float dt) {
    if (over_) return false;
    finger_.BeginFrame(input);
    view_.Look(lastDt_);
    lastDt_ = dt;
    BotContext ctx{view_, finger_, input, options_, dt, onScreen_};
    if (view_.newScene()) {
        for (auto& step : steps_)
            if (step) step->SceneLoaded();
        fallen_ = resultCounted_ = false;
    }
    if (view_.screen() != screen_) {
        if (BotStep* old = steps_[static_cast<int>(screen_)].get()) old->Leave(ctx);
        finger_.Up(input);
        Enter(view_.screen());
        ctx.onScreenFor = 0.f;
    }
    Count();
    if (over_) return false;
    BotStep* step = steps_[static_cast<int>(screen_)].get();
    if (!step && screen_ != BotScreen::Loading) {
        End(std::string("no step plays the ") + BotScreenName(screen_) + " screen yet");
        return false;
    }
    if (step && !step->Act(ctx)) {
        End(std::string("the ") + BotScreenName(screen_) + " step cannot go on");
        return false;
    }
    onScreen_ += dt;
    if (onScreen_ > StallLimit(screen_)) {
        End(std::string("the ") + BotScreenName(screen_) + " screen has not changed for " +
            std::to_string(static_cast<int>(StallLimit(screen_))) + " s");
        return false;
    }
    ++stats_.frames;
    return true;
}

void Bot::Enter(BotScreen screen) {
    screen_ = screen;
    onScreen_ = 0.f;
    if ((screen == BotScreen::Ready || screen == BotScreen::Play) && !coinsKnown_) {
        coinsKnown_ = true;  // the game has its wallet by now
        coinsAtStart_ = G::dc.GetCoins();
    }
    if (screen == BotScreen::Play && !levelOpen_) {
        levelOpen_ = true;
        ++stats_.played;
    }
}

// What the screen tells of the run: a fall, a result.
void Bot::Count() {
    if (view_.warriorFallen() && !fallen_) {
        fallen_ = true;
        ++stats_.deaths;
    }
    if (screen_ != BotScreen::Result || resultCounted_ || !(view_.victoryShown() || view_.failureShown())) return;
    resultCounted_ = true;
    levelOpen_ = false;
    if (view_.victoryShown()) ++stats_.won;
    if (options_.levels >= 0 && stats_.played >= options_.levels)
        End("played " + std::to_string(stats_.played) + (stats_.played == 1 ? " level" : " levels"));
}

float Bot::StallLimit(BotScreen screen) const { return screen == BotScreen::Play ? kPlayLimit : kScreenLimit; }

void Bot::End(std::string reason) {
    over_ = true;
    endReason_ = std::move(reason);
    engine::LogInfo("autoplay: ", endReason_, ": the run ends here");
}

std::string Bot::Summary() const {
    const int coins = coinsKnown_ ? G::dc.GetCoins() - coinsAtStart_ : 0;
    return "autoplay: played " + std::to_string(stats_.played) + ", won " + std::to_string(stats_.won) + ", deaths " +
           std::to_string(stats_.deaths) + ", coins " + std::to_string(coins) + ", frames " +
           std::to_string(stats_.frames);
}
