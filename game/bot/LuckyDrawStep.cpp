/*
 * Tries the prize button, then the free spin, and turns to the advertisement offer when neither
 * was tapped.
 */
#include "game/bot/LuckyDrawStep.h"

#include <random>

namespace {
constexpr const char* kGot = "LuckDrawUI/ResetButton";
constexpr const char* kSpin = "LuckDrawUI/GoButton";
constexpr const char* kAdSpin = "LuckDrawUI/LookAdButton";
constexpr const char* kNoThanks = "LuckDrawUI/NoThanks";
}  // namespace

void LuckyDrawStep::Forget() {
    press_.Forget();
    decided_ = false;
}

bool LuckyDrawStep::Act(BotContext& bot) {
    press_.Tick(bot);
    if (press_.Press(bot, kGot) || press_.Press(bot, kSpin)) return true;
    if (!bot.view.Shows(kAdSpin)) {
        decided_ = false;  // the next offer is decided afresh
        return true;
    }
    // Drawn once per offer, since the press waits over several frames and must keep to one button.
    // A draw of 0.65 spins again, 0.8 declines.
    if (!decided_) {
        decided_ = true;
        spinAgain_ = std::uniform_real_distribution<float>(0.f, 1.f)(bot.choices) < LuckyDrawStep::kSpinAgain;
    }
    press_.Press(bot, spinAgain_ ? kAdSpin : kNoThanks);
    return true;
}
