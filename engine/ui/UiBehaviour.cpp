/*
 * Registers a component with the world's UiSystem while it is enabled, with the destructor as a
 * fallback, then runs the derived class's hook.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

UiBehaviour::~UiBehaviour() {
    if (system_) system_->Unregister(this);
}

void UiBehaviour::OnEnable() {
    RectOf(node());
    if (auto* s = world().GetService<UiSystem>()) s->Register(this);
    UiEnable();
}

void UiBehaviour::OnDisable() {
    if (system_) system_->Unregister(this);
    UiDisable();
}

}  // namespace engine::ui
