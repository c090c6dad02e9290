/*
 * Pairs each playable screen with a newly made step and hands its ownership to the Bot; Loading
 * gets none. Screens that need just a button share PressStep, set apart by their control paths.
 * Each has its own instance, so reaction waits and tap pauses do not carry over from one screen to
 * another.
 */
#include "game/bot/BotSteps.h"

#include <memory>

#include "game/bot/Bot.h"
#include "game/bot/LuckyDrawStep.h"
#include "game/bot/PressStep.h"
#include "game/bot/ResultStep.h"
#include "game/bot/ShopStep.h"
#include "game/bot/StartStep.h"
#include "game/bot/SteerStep.h"
#include "game/bot/ThrowStep.h"

namespace {
std::unique_ptr<PressStep> Pressing(std::vector<std::string> controls) {
    return std::make_unique<PressStep>(std::move(controls));
}
}  // namespace

void BotSteps::InstallStandard(Bot& bot) {
    bot.Install(BotScreen::Title, Pressing({"TapArea"}));
    bot.Install(BotScreen::Ready, std::make_unique<StartStep>());
    bot.Install(BotScreen::Play, std::make_unique<SteerStep>());
    bot.Install(BotScreen::Throw, std::make_unique<ThrowStep>());
    bot.Install(BotScreen::Revive, Pressing({"RevengUI/Card/ReviveButton"}));
    bot.Install(BotScreen::Result, std::make_unique<ResultStep>());
    bot.Install(BotScreen::Rate, Pressing({"RateGamePanel/Content/Card/LaterButton"}));
    // The order is the preference: ContinueBtn is pressed only while neither claim button can be.
    bot.Install(BotScreen::Unlock, Pressing({"ResultUI/UnlockPanel/Card/UnAdBtn", "ResultUI/UnlockPanel/Card/AdBtn",
                                             "ResultUI/UnlockPanel/Card/ContinueBtn"}));
    bot.Install(BotScreen::LuckyDraw, std::make_unique<LuckyDrawStep>());
    bot.Install(BotScreen::Shop, std::make_unique<ShopStep>());
    // The language panel's close button comes first, so with both pressable that panel is closed
    // before the settings.
    bot.Install(BotScreen::Settings,
                Pressing({"SettingsUI/LanguagePanel/Card/CloseButton", "SettingsUI/Card/CloseButton"}));
}
