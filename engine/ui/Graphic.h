#pragma once
// Base of what the interface draws (images, labels). A graphic with raycastTarget on
// is what the pointer hits; the event system then looks up the tree for a handler.
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

class UiSystem;

/// What a graphic needs to draw itself.
struct DrawContext {
    UiPainter& painter;
    UiSystem* system = nullptr;
    Mat4 matrix{1.f};         ///< the node's space to canvas pixels, press feedback included
    UiRect rect;              ///< the node's rectangle in its own space
    float alpha = 1.f;        ///< group opacity of the subtree
    float screenScale = 1.f;  ///< window pixels per canvas pixel
};

/// A local rectangle as the painter takes it: window pixels, unturned box, pivot and turn.
struct PlacedRect {
    Vec2 min{0.f}, max{0.f}, pivot{0.f};
    float rotation = 0.f;  ///< degrees, counter-clockwise
    Vec2 scale{1.f};       ///< window pixels per local pixel along x and y
};
PlacedRect Place(const DrawContext& ctx, const UiRect& local);

class Graphic : public UiComponent {
public:
    Graphic() : UiComponent(kGraphicKind) {}
    Vec4 color{1.f};
    bool raycastTarget = true;
    /// Multiplied into the colour by the controls (pressed and disabled looks).
    Vec4 tint{1.f};

    virtual void Draw(const DrawContext& ctx) = 0;
    RectTransform& rectTransform() const { return RectOf(node()); }
    /// Gives the node a RectTransform when it has none, so the graphic has a rectangle of its own.
    void Awake() override { RectOf(node()); }

protected:
    /// colour x tint, with the group opacity in alpha.
    Vec4 FinalColor(const DrawContext& ctx) const {
        Vec4 c = color * tint;
        c.w *= ctx.alpha;
        return c;
    }
};

}  // namespace engine::ui
