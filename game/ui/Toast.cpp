#include "game/ui/Toast.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/ui/Label.h"

void Toast::ShowToast(const std::string& text, float duration) {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("toast", {{"text", text}, {"duration", duration}});
    node().SetActive(true);
    if (toastText) toastText->text = text;
    StartRoutine(Display(duration));
}

engine::Routine Toast::Display(float duration) {
    co_await engine::Wait(fadeDuration + duration + fadeDuration);
    node().SetActive(false);
}
