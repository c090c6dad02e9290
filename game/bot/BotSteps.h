#pragma once
// The steps the bot knows, installed together. Each screen's step is its own class in this folder; a
// screen without one ends the run when it shows:
//
//   Ready     StartStep   tap the open view
//   Play      SteerStep   hold the shield where the next projectile will cross its arc
//   Throw     (none yet)  to come: a step that aims with ThrowAim (the throw line's choice from what is on
//                         screen), drags the line and lets go, then waits for the flight
//   Revive, Result, Unlock, LuckyDraw, Shop, Settings   (none yet) the screens' own steps: press their
//                         buttons as a player would
class Bot;

class BotSteps {
public:
    BotSteps() = delete;
    /// Installs every step there is.
    static void InstallStandard(Bot& bot);
};
