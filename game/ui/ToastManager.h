#pragma once
// Shows toasts through the scene's "Canvas/Toast" element.
#include <string>

class Toast;

class ToastManager {
public:
    ToastManager() = delete;
    /// Puts the toast over its siblings and shows `text` for `duration` seconds. No toast element: logged.
    static void Show(const std::string& text, float duration = 1.0f);
    /// The current scene's toast, or nullptr.
    static Toast* Prepare();
};
