#pragma once
// The toast element every scene that shows toasts needs: the direct child "Toast" of its "Canvas", a dark
// pill with a line of white text, faded by its group opacity, inactive until a toast is shown.
namespace engine {
class Node;
}
class Toast;

class ToastBuilder {
public:
    ToastBuilder() = delete;
    /// Adds "Toast" under `canvas` (the scene's "Canvas"), drawn over what is already there.
    static Toast* Build(engine::Node* canvas);
};
