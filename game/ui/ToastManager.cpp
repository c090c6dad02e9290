#include "game/ui/ToastManager.h"

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/ui/Toast.h"

// Found afresh on each call: after a scene change the old canvas is gone, and a pointer kept past a
// scene load would dangle.
Toast* ToastManager::Prepare() {
    engine::World* world = engine::World::current();
    engine::Node* canvas = world ? world->Find("Canvas") : nullptr;
    engine::Node* element = nullptr;
    if (canvas)
        for (auto& child : canvas->children())
            if (child->name == "Toast" && !child->destroyed()) element = child.get();
    return element ? element->GetComponent<Toast>() : nullptr;
}

void ToastManager::Show(const std::string& text, float duration) {
    Toast* toast = Prepare();
    if (!toast) {
        engine::LogError("toast '", engine::Printable(text), "' not shown: the scene has no Canvas/Toast");
        return;
    }
    toast->node().SetAsLastSibling();
    toast->ShowToast(text, duration);
}
