/*
 * Turns a pointer click or a direct Press into a trace event and an onClick call, if the button is
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

namespace engine::ui {

void Button::Press() {
    if (!IsInteractable()) return;
    if (world().trace().on()) world().trace().Record("ui_click", {{"node", node().name}});
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine::ui
