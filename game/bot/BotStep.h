#pragma once
// One screen's way of playing: the Bot calls the step installed for the screen that shows, once a frame
// before the frame, and the step feeds the finger from what the view shows. Steps are installed with
// Bot::Install (the standard set in BotSteps.cpp); a screen without a step ends the run.
#include <random>

#include "game/bot/BotFinger.h"
#include "game/bot/BotOptions.h"
#include "game/bot/BotView.h"

namespace engine {
class Input;
}

struct BotStats;

/// What a step gets each frame.
struct BotContext {
    const BotView& view;
    BotFinger& finger;
    engine::Input& input;  ///< where the finger feeds
    const BotOptions& options;
    BotStats& stats;          ///< what the run has done: a step counts what only it knows (a level skipped)
    std::mt19937& choices;    ///< the bot's own draws for its choices (never the game's random source)
    float dt = 0.f;           ///< the coming frame's time
    float onScreenFor = 0.f;  ///< seconds this screen has shown so far
};

class BotStep {
public:
    virtual ~BotStep() = default;
    /// One frame on its screen. False ends the run (the step logs why).
    virtual bool Act(BotContext& bot) = 0;
    /// Its screen has gone (another shows): the Bot lifts the finger right after.
    virtual void Leave(BotContext&) {}
    /// A scene was loaded (every installed step hears it): forget what belonged to the last one.
    virtual void SceneLoaded() {}
};
