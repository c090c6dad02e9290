/*
 * Watches one control a frame, so a later one starts its reaction wait only when those before it
 * cannot be pressed.
 */
#include "game/bot/PressStep.h"

bool PressStep::Act(BotContext& bot) {
    press_.Tick(bot);
    for (const std::string& control : controls_)
        if (bot.view.Pressable(control)) {
            press_.Press(bot, control);
            break;
        }
    return true;
}
