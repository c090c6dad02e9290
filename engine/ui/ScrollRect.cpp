/*
 * Scrolls a content rectangle inside a view by changing the content's anchoredPosition. The bounds
 * of both are compared in the view's own space; Offset derives from them the correction that
 * closes a gap at an edge, and dragging and ticking both build on it. OnDrag moves the content
 * with the finger while UiTick measures the speed, and once the drag ends UiTick carries on with
 * glide or spring. Listeners are called from UiTick, so a position changed by code is reported at
 * a later tick.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine::ui {

namespace {

// How far an end is dragged past when the finger went `over` past it: less and less
// the further it goes, never more than the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.f) return over;
    const float a = std::abs(over);
    // With a view of 500, going 100 past gives (1 - 1 / 1.11) x 500, about 49.5.
    return (1.f - 1.f / (a * 0.55f / viewSize + 1.f)) * viewSize * (over < 0.f ? -1.f : 1.f);
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.f) == (out > target)) {  // never overshoot the target
        out = target;
        velocity = 0.f;
    }
    return out;
}

}  // namespace

ScrollRect::ScrollRect() {
    HandleEvents(kDrag);
    WantTicks();
}

float ScrollRect::PagePosition(int page, int pageCount) {
    if (pageCount <= 1) return 0.f;
    // Page 1 of 5 sits at 0.25.
    return float(std::clamp(page, 0, pageCount - 1)) / float(pageCount - 1);
}

int ScrollRect::NearestPage(float position, int pageCount) {
    if (pageCount <= 1 || std::isnan(position)) return 0;
    // With 5 pages, position 0.4 gives 1.6 and so page 2.
    return std::clamp(int(std::lround(position * float(pageCount - 1))), 0, pageCount - 1);
}

// [SECTION] bounds

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const UiRect r = View().rect();
    return Bounds{r.min, r.max};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    if (!content) return {};
    const RectTransform& view = View();
    const Mat4 toView = glm::inverse(view.canvasMatrix());
    const auto corners = content->GetWorldCorners();
    Bounds b{Vec2(toView * Vec4(corners[0], 0.f, 1.f)), Vec2(toView * Vec4(corners[0], 0.f, 1.f))};
    for (const Vec2& c : corners) {
        const Vec2 p(toView * Vec4(c, 0.f, 1.f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Vec2 grow = glm::max(ViewBounds().size() - b.size(), Vec2(0.f));
    // View 300 high, content 100 high, pivot.y 1: the missing 200 all goes below, so the content
    // rests at the top.
    b.min -= grow * content->pivot;
    b.max += grow * (Vec2(1.f) - content->pivot);
    return b;
}

Vec2 ScrollRect::PointerInView(Vec2 canvas) const { return View().CanvasToLocal(canvas); }

Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset(0.f);
    if (movementType == ScrollMovement::Unrestricted || !content) return offset;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if (!AxisOn(a)) continue;
        // A negative minOffset is a gap at the low edge, a positive maxOffset one at the high
        // edge. With both low edges at 0, a delta of 40 is answered by -40. ContentBounds is at
        // least as large as the view, so the two gaps exclude each other.
        const float minOffset = v.min[a] - (c.min[a] + delta[a]);
        const float maxOffset = v.max[a] - (c.max[a] + delta[a]);
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

// [SECTION] position

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return Vec2(0.f);
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    Vec2 out(0.f);
    for (int a = 0; a < 2; ++a) {
        const float hidden = c.size()[a] - v.size()[a];
        // Nothing to scroll, and too small to divide by: the answer is just one end or the other.
        if (hidden <= 0.001f)
            out[a] = v.min[a] > c.min[a] + 0.001f ? 1.f : 0.f;
        else
            out[a] = (v.min[a] - c.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetAxis(int axis, float value) {
    if (!content || std::isnan(value)) return;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = c.size()[axis] - v.size()[axis];
    // Position 0 lines up the low edges and 1 the high ones; with 600 hidden, 0.25 puts the
    // content's low edge 150 below the view's. Values outside 0..1 are not clamped.
    const float delta = (v.min[axis] - value * hidden) - c.min[axis];
    if (std::abs(delta) > 0.001f) content->anchoredPosition[axis] += delta;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }

// Needs a content, which both callers check first. An axis switched off keeps its current
// position.
void ScrollRect::SetContentPosition(Vec2 anchored) {
    if (!horizontal) anchored.x = content->anchoredPosition.x;
    if (!vertical) anchored.y = content->anchoredPosition.y;
    content->anchoredPosition = anchored;
}

// [SECTION] dragging and motion

void ScrollRect::OnPotentialDrag(const PointerEvent&) { velocity_ = Vec2(0.f); }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content) return;
    // Drags are measured from this start and not from the last event, so edge corrections do not
    // add up.
    pointerStart_ = PointerInView(e.position);
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    Vec2 pos = contentStart_ + (PointerInView(e.position) - pointerStart_);
    // Offset measures the content where it stands now, so it takes the change from there.
    const Vec2 offset = Offset(pos - content->anchoredPosition);
    pos += offset;
    if (movementType == ScrollMovement::Elastic) {
        const Vec2 view = ViewBounds().size();
        // The line above put pos at the edge; subtracting the shortened correction lets it go part
        // of the way past again.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f) pos[a] -= RubberDelta(offset[a], view[a]);
    }
    SetContentPosition(pos);
}

// velocity_ is kept, since it starts the glide in UiTick.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::UiDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.f);
}

void ScrollRect::UiTick(float dt) {
    if (!content || dt <= 0.f) return;
    const Vec2 offset = Offset(Vec2(0.f));
    if (!dragging_ && (offset != Vec2(0.f) || velocity_ != Vec2(0.f))) {
        Vec2 pos = content->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (!AxisOn(a)) {
                velocity_[a] = 0.f;
            } else if (movementType == ScrollMovement::Elastic && offset[a] != 0.f) {
                float speed = velocity_[a];
                pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1.f ? 0.f : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 leaves half after 0.5 s.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1.f) velocity_[a] = 0.f;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.f;
            }
        }
        if (movementType == ScrollMovement::Clamped) pos += Offset(pos - content->anchoredPosition);
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        const Vec2 frameVelocity = (content->anchoredPosition - previousPosition_) / dt;
        // Blends over several frames so that one jerky frame does not decide the glide: at dt 0.02
        // the new speed weighs 0.2.
        velocity_ = glm::mix(velocity_, frameVelocity, std::min(1.f, dt * 10.f));
    }
    const Vec2 size = content->size();
    // Must follow the speed measurement, which needs the old previousPosition_. Size is compared
    // too, as resizing the content can change the normalized position without a move.
    if (content->anchoredPosition != previousPosition_ || size != previousSize_) {
        previousPosition_ = content->anchoredPosition;
        previousSize_ = size;
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine::ui
