#include "game/bot/Bot.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/G.h"

namespace {

// Seconds a screen may stay as it is before the bot gives up: the waves of a level take well under a
// minute and a visit to the lucky draw (three wheels) about half of one; a screen waiting for a tap or a
// panel that does not open means the bot cannot go on.
constexpr float kPlayLimit = 300.f;
constexpr float kVisitLimit = 120.f;
constexpr float kScreenLimit = 60.f;

// Its choices draw from their own sequence, apart from the misses' (the view's).
constexpr uint32_t kChoicesSalt = 0x9E3779B9u;

}  // namespace

Bot::Bot(engine::World& world, BotOptions options)
    : world_(world), options_(options), view_(world, options.seed), choices_(options.seed ^ kChoicesSalt) {}

Bot::~Bot() = default;

void Bot::Install(BotScreen screen, std::unique_ptr<BotStep> step) {
    steps_[static_cast<int>(screen)] = std::move(step);
}

bool Bot::Step(engine::Input& input, float dt) {
    if (over_) return false;
    finger_.BeginFrame(input);
    view_.Look(lastDt_);
    lastDt_ = dt;
    BotContext ctx{view_, finger_, input, options_, stats_, choices_, dt, onScreen_};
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
        End(std::string("no step plays the ") + BotScreenName(screen_) + " screen");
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
    // A level is new when every level started before has been left behind; a revive or a retry plays on.
    if (screen == BotScreen::Play && stats_.played == stats_.won + stats_.skipped) ++stats_.played;
}

// What the screen tells of the run: a fall, a victory, and the next level's start once the last is behind.
void Bot::Count() {
    if (view_.warriorFallen() && !fallen_) {
        fallen_ = true;
        ++stats_.deaths;
    }
    if (screen_ == BotScreen::Result && !resultCounted_ && view_.victoryShown()) {
        resultCounted_ = true;
        ++stats_.won;
    }
    const int done = stats_.won + stats_.skipped;
    if (screen_ == BotScreen::Ready && done >= LevelsToPlay())
        End("played " + std::to_string(done) + (done == 1 ? " level" : " levels"));
}

int Bot::LevelsToPlay() const {
    return options_.levels >= 0 ? options_.levels : static_cast<int>(G::dc.gd.levels.size());
}

float Bot::StallLimit(BotScreen screen) const {
    if (screen == BotScreen::Play) return kPlayLimit;
    if (screen == BotScreen::LuckyDraw || screen == BotScreen::Shop) return kVisitLimit;
    return kScreenLimit;
}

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
