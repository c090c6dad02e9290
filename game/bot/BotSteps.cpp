#include "game/bot/BotSteps.h"

#include <memory>

#include "game/bot/Bot.h"
#include "game/bot/StartStep.h"
#include "game/bot/SteerStep.h"

void BotSteps::InstallStandard(Bot& bot) {
    bot.Install(BotScreen::Ready, std::make_unique<StartStep>());
    bot.Install(BotScreen::Play, std::make_unique<SteerStep>());
    // BotScreen::Throw: install the throw step here once it exists; until then the run ends at the throw.
}
