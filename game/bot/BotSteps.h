#pragma once
// The steps the bot knows, installed together. Each screen's step is its own class in this folder:
//
//   Title      PressStep     tap the loading screen
//   Ready      StartStep     now and then open the shop or the settings; then tap the open view to start
//   Play       SteerStep     hold the shield where the next projectile will cross its arc
//   Throw      ThrowStep     aim with ThrowAim, drag the line and let go; watch the flight and the run
//   Revive     PressStep     " Revive"
//   Result     ResultStep    continue after a victory; after a defeat play again, or skip after a few
//   Rate       PressStep     "No,Thanks" (never the store link)
//   Unlock     PressStep     claim the goods when the bar is full, else continue
//   LuckyDraw  LuckyDrawStep spin, take each prize, take or decline the further spins
//   Shop       ShopStep      a tab, a draw when the balance covers it, maybe wear an owned item, close
//   Settings   PressStep     close the panel (and its language panel, should it be open)
class Bot;

class BotSteps {
public:
    BotSteps() = delete;
    /// Installs every step there is.
    static void InstallStandard(Bot& bot);
};
