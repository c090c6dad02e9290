#pragma once
// A view that scrolls its content by dragging, with inertia and springy ends.
//
// Layout: the scroll view's node holds this component (and usually a transparent
// image so that drags between items are caught), its child "Viewport" carries a
// RectMask (and is the viewport), and the viewport's child "Content" is the content,
// so that the content's grandparent holds the scroll view.
//
// normalizedPosition: 0 = the content's left (bottom) edge at the viewport's left
// (bottom) edge, 1 = its right (top) edge at the viewport's right (top) edge. For
// content made of n equal pages, page i sits at PagePosition(i, n) = i / (n - 1).
//
// The motion runs on real time in the interface's frame step: while dragged, the
// velocity follows the last frames' movement (smoothed over about 0.1 s); after the
// release it decays by decelerationRate per second and stops below 1 pixel/second.
// Past an end, Elastic pulls the content back over about `elasticity` seconds (and a
// drag past the end moves it less and less), Clamped stops it at the end.
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public UiBehaviour {
public:
    ScrollRect();

    Ref<RectTransform> content;
    /// The visible window; this node's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    ScrollMovement movementType = ScrollMovement::Elastic;
    /// Seconds the spring takes (roughly) to bring overshooting content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity kept after one second of coasting (0.135 stops in about a second).
    float decelerationRate = 0.135f;
    /// Fired with the new normalised position whenever the content moved.
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    /// Canvas pixels per second.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0.f); }
    bool dragging() const { return dragging_; }

    /// The normalised position of page `page` (0-based, clamped) of `pageCount` equal pages; 0 for one page.
    static float PagePosition(int page, int pageCount);
    /// The page nearest to a normalised position, for `pageCount` equal pages.
    static int NearestPage(float position, int pageCount);

    void OnPotentialDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void UiTick(float unscaledDt) override;

protected:
    void UiDisable() override;

private:
    struct Bounds {
        Vec2 min{0.f}, max{0.f};
        Vec2 size() const { return max - min; }
    };
    RectTransform& View() const { return viewport ? *viewport : rectTransform(); }
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's space, grown to the view where smaller
    Vec2 PointerInView(Vec2 canvas) const;
    /// How far content moved by `delta` must move back to be within bounds.
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    void SetAxis(int axis, float value);
    bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }

    Vec2 velocity_{0.f};
    Vec2 pointerStart_{0.f};
    Vec2 contentStart_{0.f};
    Vec2 previousPosition_{0.f};
    Vec2 previousSize_{-1.f};
    bool dragging_ = false;
};

}  // namespace engine::ui
