#pragma once
// Shows toasts through the current scene's toast element: the direct child "Toast" of the object named
// "Canvas", carrying a Toast. The element is found on first use (inactive as it is between toasts) and found
// again once the scene it belonged to is gone. Callers pass the final text; they localise it if they wish.
#include <string>

#include "engine/scene/Ref.h"

class Toast;
namespace engine {
class Node;
}

class ToastManager {
public:
    ToastManager() = delete;

    static engine::Ref<engine::Node> canvas;    ///< the scene's "Canvas"; empty until first use and after it is gone
    static engine::Ref<engine::Node> theToast;  ///< its direct child "Toast"
    static engine::Ref<Toast> curToast;         ///< the Toast on theToast

    /// Puts the toast over its siblings and shows `text` for `duration` seconds. A scene without a toast
    /// element: logged once, nothing shown.
    static void Show(const std::string& text, float duration = 1.0f);
    /// Finds "Canvas", its child "Toast" and that child's Toast, unless the canvas found before is still there.
    static void Prepare();
};
