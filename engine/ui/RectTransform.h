#pragma once
// The rectangle of a user-interface node, laid out inside its parent's rectangle.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions (0..1) of the parent's rectangle
//   pivot                the point (0..1 of this rectangle) that anchoredPosition places, and
//                        the centre of rotation and scale
//   anchoredPosition     pivot offset from the anchor box's matching point, canvas pixels
//   sizeDelta            size minus the anchor box's size (the size itself when both anchors meet)
//
// Scale and rotation are the node's own transform (localScale, a turn about z), so
// code that scales or turns nodes works on the interface too. Positions are canvas
// pixels, origin bottom-left, y up. The layout keeps the node's localPosition in step:
// it is the pivot's offset from the parent's pivot, so node.position() is the pivot in
// canvas pixels. Moving the node through its transform (localPosition, SetPosition)
// moves the element by the same amount: the next layout folds the move into
// anchoredPosition. The layout runs every frame after Update and whenever one of the
// queries below is asked.
#include <array>

#include "engine/math/Math.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

/// An axis-aligned rectangle.
struct UiRect {
    Vec2 min{0.f}, max{0.f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public UiComponent {
public:
    RectTransform() : UiComponent(kRectKind) {}
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.f};
    Vec2 sizeDelta{100.f};

    /// Both anchors at one point (0..1 of the parent).
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    /// Anchors at the parent's corners with the given insets (pixels from left, bottom, right, top).
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

    /// Width and height in canvas pixels (before the node's scale).
    Vec2 size() const;
    /// Changes sizeDelta so that the size becomes `s`, whatever the anchors.
    void SetSize(Vec2 s);
    /// The rectangle in this node's own space: the pivot is at the origin.
    UiRect rect() const;

    /// Turn about z in degrees, counter-clockwise (the node's local rotation).
    float rotation() const;
    void SetRotation(float degrees);
    /// The node's local scale in x and y.
    Vec2 scale() const;
    void SetScale(Vec2 s);
    void SetScale(float s) { SetScale(Vec2(s)); }

    /// The corners in canvas pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    /// The bounding box of the corners, canvas pixels.
    UiRect worldRect() const;
    /// This node's space to canvas pixels and back.
    Vec2 LocalToCanvas(Vec2 local) const;
    Vec2 CanvasToLocal(Vec2 canvas) const;
    /// Whether a canvas point falls inside the (turned, scaled) rectangle.
    bool ContainsCanvasPoint(Vec2 canvas) const;
    /// Local-to-canvas matrix of this node (layout brought up to date first).
    Mat4 canvasMatrix() const;

    /// Brings this node's localPosition in step with its rectangle, given the parent's
    /// size and pivot. The layout calls it top-down; harmless to call again.
    void SyncToParent(Vec2 parentSize, Vec2 parentPivot);
    /// Lays out the chain from the canvas down to this node.
    void SyncChain() const;

    /// Extra scale the controls use for press feedback; drawn only (hit areas keep their size).
    float feedbackScale = 1.f;

    void Awake() override;

private:
    Vec2 ParentSize() const;
    Vec2 written_{0.f};  // the localPosition the layout wrote last
    Node* parentSeen_ = nullptr;
    bool synced_ = false;
};

/// The node's RectTransform, added when it has none.
RectTransform& RectOf(Node& n);
/// The node's RectTransform or nullptr (never adds one).
RectTransform* FindRect(const Node& n);

/// The local matrix of a node (translation, rotation, scale), as the scene computes it.
Mat4 NodeLocalMatrix(const Node& n);

}  // namespace engine::ui
