#include "game/ui/ToastManager.h"

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/ui/Toast.h"

engine::Ref<engine::Node> ToastManager::canvas;
engine::Ref<engine::Node> ToastManager::theToast;
engine::Ref<Toast> ToastManager::curToast;

namespace {

bool missingLogged = false;  // a scene without a toast element is reported once

engine::Node* DirectChild(engine::Node& parent, const char* name) {
    for (auto& child : parent.children())
        if (child->name == name && !child->destroyed()) return child.get();
    return nullptr;
}

}  // namespace

void ToastManager::Prepare() {
    if (canvas) return;
    engine::World* world = engine::World::current();
    // Inactive nodes count: the toast element waits inactive between toasts.
    engine::Node* found = world ? world->FindIncludingInactive("Canvas") : nullptr;
    canvas = found;
    theToast = found ? DirectChild(*found, "Toast") : nullptr;
    curToast = theToast ? theToast->GetComponent<Toast>() : nullptr;
    if (found) missingLogged = false;  // a new scene: its own report, if it has no toast either
}

void ToastManager::Show(const std::string& text, float duration) {
    Prepare();
    Toast* toast = curToast.get();
    if (!toast) {
        if (!missingLogged)
            engine::LogError("toast '", engine::Printable(text),
                             "' not shown: the scene has no Canvas/Toast with a Toast");
        missingLogged = true;
        return;
    }
    toast->node().SetAsLastSibling();
    toast->ShowToast(text, duration);
}
