#include "game/ui/Toast.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/Label.h"

namespace {

// Frame times summed in floats fall a hair short of round sums (fifty 0.02 s frames make 0.99999994 s): a
// counter this close to its time has reached it, as the engine's own waits count it.
constexpr float kReached = 1e-4f;

}  // namespace

void Toast::ShowToast(const std::string& text, float duration) {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("toast", {{"text", text}, {"duration", duration}});
    node().SetActive(true);
    StartRoutine(showToastCOR(text, duration));
}

engine::Routine Toast::showToastCOR(std::string text, float duration) {
    const engine::Vec4 color = toastText ? toastText->color : engine::Vec4(1.f);
    if (toastText) toastText->text = text;
    co_await fadeInAndOut(true, fadeDuration);
    for (float counter = 0.f; counter + kReached < duration;) {
        counter += time().deltaTime();
        co_await engine::NextFrame();
    }
    co_await fadeInAndOut(false, fadeDuration);
    if (toastText) toastText->color = color;
    node().SetActive(false);
}

engine::Routine Toast::fadeInAndOut(bool fadeIn, float duration) {
    const float from = fadeIn ? 0.f : 1.f;
    const float to = fadeIn ? 1.f : 0.f;
    if (duration <= 0.f) {  // no fade: straight to the end
        if (cg) cg->alpha = to;
        co_return;
    }
    for (float counter = 0.f; counter + kReached < duration;) {
        counter += time().deltaTime();
        const float t = counter + kReached >= duration ? 1.f : counter / duration;  // the last step lands on `to`
        if (cg) cg->alpha = from + (to - from) * t;
        co_await engine::NextFrame();
    }
}
