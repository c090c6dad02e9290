/*
 * Continues after a victory, and after a defeat retries or skips according to the defeats counted
 * so far.
 */
#include "game/bot/ResultStep.h"

#include "game/bot/Bot.h"

namespace {
constexpr const char* kContinue = "ResultUI/ResultPanel/Card/ContinueButton";
constexpr const char* kRetry = "ResultUI/ResultPanel/Card/RetryButton";
constexpr const char* kSkip = "ResultUI/ResultPanel/Card/SkipBtn";
}  // namespace

void ResultStep::SceneLoaded() {
    press_.Forget();
    // defeats_ is kept, as it has to add up over the scene loads between retries.
    defeatCounted_ = skipped_ = false;
}

bool ResultStep::Act(BotContext& bot) {
    press_.Tick(bot);
    if (bot.view.victoryShown()) {
        if (press_.Press(bot, kContinue)) defeats_ = 0;
        return true;
    }
    if (!bot.view.failureShown()) return true;
    // The panel shows for many frames, but its defeat counts once per scene.
    if (!defeatCounted_) {
        defeatCounted_ = true;
        ++defeats_;
    }
    // Were kRetries 2, defeats 1 and 2 would retry and the third would skip.
    if (defeats_ <= kRetries) {
        press_.Press(bot, kRetry);
    } else if (press_.Press(bot, kSkip) && !skipped_) {  // counted once, pressed again should it not answer
        skipped_ = true;
        defeats_ = 0;
        ++bot.stats.skipped;
    }
    return true;
}
