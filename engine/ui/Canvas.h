#pragma once
// The root of one user-interface tree: the node named "Canvas" of a scene (or any
// other root node carrying this component). Its rectangle is the whole canvas, in
// canvas pixels (see UiSystem for how the canvas is fitted to the window), and every
// node below it with a RectTransform is laid out inside it. Canvases are drawn in
// ascending sortingOrder, ties in the order they were enabled; the last drawn is on
// top and takes the pointer first. A Canvas below another canvas is simply part of
// that canvas's tree.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

class Canvas : public UiComponent {
public:
    Canvas() : UiComponent(kCanvasKind) {}
    int sortingOrder = 0;

    /// The canvas size in canvas pixels (1080 x 1920 or larger along one side).
    Vec2 size() const;
    /// The centred 1080 x 1920 reference area, canvas pixels: content inside it is
    /// visible at every window shape.
    UiRect referenceRect() const;
    /// Sets the root rectangle to the canvas size (the layout calls it).
    void ApplySize(Vec2 canvasSize);
    /// Whether this canvas sits below another canvas (then it is drawn with that one).
    bool nested() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
