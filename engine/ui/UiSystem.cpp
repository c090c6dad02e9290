/*
 * Runs three recursive walks over the canvases' node trees: layout, hit test and drawing. All go
 * through Enter, which makes a child's NodeState from its parent's, so they agree on size and
 * opacity. A pointer going down picks its handlers by a hit test and HandlerFor, and keeps them in
 * pointers_ until it ends or they are dropped. A behaviour may unregister inside a callback, so
 * Unregister clears the lists and pointers that hold it. LateUpdate runs pointers, looks, ticks
 * and layout in that order, so Draw shows what this frame's events changed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// What the walk down a canvas carries from a node to its children.
struct UiSystem::NodeState {
    Mat4 matrix{1.f};  // node space to canvas pixels
    Vec2 size{0.f};
    Vec2 pivot{0.f};
    // Product of the group opacities from the canvas down to this node.
    float alpha = 1.f;
    bool blocks = true;
    bool interactable = true;  // every group above allows interaction
    // While false, clip holds nothing of use and must not be read.
    bool clipped = false;
    UiRect clip;  // canvas pixels, when clipped
    // What the node itself carries (set by Enter).
    bool mask = false;
    bool raycastTarget = false;
};

namespace {

// Box around the four transformed corners. A turned rectangle gets a larger box: a 100 x 100
// square turned by 45 degrees gives about 141 x 141, and a mask turned that way clips to that box.
UiRect BoundsOf(const Mat4& m, const UiRect& r) {
    const Vec2 c[4] = {Vec2(m * Vec4(r.min.x, r.min.y, 0, 1)), Vec2(m * Vec4(r.min.x, r.max.y, 0, 1)),
                       Vec2(m * Vec4(r.max.x, r.max.y, 0, 1)), Vec2(m * Vec4(r.max.x, r.min.y, 0, 1))};
    UiRect out{c[0], c[0]};
    for (const Vec2& p : c) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
    UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Rectangles that do not meet would give max below min; raising max leaves an empty rectangle
    // instead. Spans 0..10 and 20..30 give min 20 and max 10, which becomes 20..20.
    r.max = glm::max(r.max, r.min);
    return r;
}

// The node's i-th component when it is a live interface part, else nullptr.
UiComponent* Part(const Node& n, size_t i) {
    auto* u = As<UiComponent>(n.components()[i].get());
    return u && !u->destroyed() ? u : nullptr;
}

// Whether a canvas point lies in a local rectangle under an affine matrix (no full 4x4 inverse).
bool Inside(const Mat4& m, const UiRect& r, Vec2 p) {
    // The node's x axis is (a, b) and its y axis (c, d) in canvas pixels; the 2x2 inverse takes
    // the point back to node space, so a turned element is hit by its true shape, not by its box.
    const float a = m[0].x, b = m[0].y, c = m[1].x, d = m[1].y;
    const float det = a * d - b * c;
    if (det == 0.f) return false;  // scaled to nothing
    const Vec2 q = p - Vec2(m[3].x, m[3].y);
    const Vec2 local((d * q.x - c * q.y) / det, (a * q.y - b * q.x) / det);
    return r.Contains(local);
}

template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    std::erase(v, x);
}

}  // namespace

// [SECTION] set-up

UiSystem::UiSystem(World& world) : world_(world) {
    // The callback captures this, so the destructor has to clear it before the world can ask
    // again.
    world_.input().pointerOverUi = [this](int id) { return IsPointerOverUi(id); };
    // Picks up the components that were active before this service existed; Register ignores one
    // that is already listed.
    for (Canvas* c : world_.FindComponents<Canvas>())
        if (c->isActiveAndEnabled()) Register(c);
    for (UiBehaviour* b : world_.FindComponents<UiBehaviour>())
        if (b->isActiveAndEnabled()) Register(b);
    pointers_.reserve(8);
    pressedLooks_.reserve(8);
    pressedNow_.reserve(8);
}

UiSystem::~UiSystem() {
    // An entry can be null when its behaviour unregistered during a tick.
    for (UiBehaviour* b : behaviours_)
        if (b) b->system_ = nullptr;
    world_.input().pointerOverUi = nullptr;
}

void UiSystem::SetScreenSize(int width, int height) {
    // A zero size would make the scale 0 and canvasSize() a division by zero, so the previous size
    // stays in force.
    if (width <= 0 || height <= 0) {
        LogError("UiSystem::SetScreenSize: ignoring window size ", width, " x ", height);
        return;
    }
    screen_ = Vec2(float(width), float(height));
    // The smaller ratio wins: a 540 x 1170 window gives min(0.5, 0.61) = 0.5 and a canvas of 1080
    // x 2340.
    scale_ = std::min(screen_.x / kReferenceSize.x, screen_.y / kReferenceSize.y);
    for (Canvas* c : canvases_)
        if (!c->nested()) c->ApplySize(canvasSize());
}

UiPicture UiSystem::LoadPicture(std::string_view path) const { return loadPicture ? loadPicture(path) : UiPicture{}; }

void UiSystem::Register(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::Unregister(Canvas* c) { EraseOne(canvases_, c); }

void UiSystem::Register(UiBehaviour* b) {
    // system_ doubles as the mark of membership, which spares a search of the list and keeps
    // duplicates out.
    if (b->system_ == this) return;
    b->system_ = this;
    behaviours_.push_back(b);
}

void UiSystem::Unregister(UiBehaviour* b) {
    if (b->system_ != this) return;
    b->system_ = nullptr;
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) {
        // Erasing during TickBehaviours would shift the entries under its index and skip one. The
        // slot is emptied instead, and the outermost tick removes the empty slots at its end.
        if (ticking_ > 0) {
            *it = nullptr;
            behavioursDirty_ = true;
        } else {
            behaviours_.erase(it);
        }
    }
    // A held pointer outlives its handler: the finger stays tracked, but no further event reaches
    // the behaviour that left.
    for (Pointer& p : pointers_) {
        if (p.press == b) p.press = nullptr;
        if (p.click == b) p.click = nullptr;
        if (p.drag == b) p.drag = nullptr;
    }
    EraseOne(pressedLooks_, b);
    EraseOne(pressedNow_, b);
}

void UiSystem::SortCanvases() {
    // Ascending sortingOrder, ties by the roots' order in the scene: insertion sort,
    // as the list is short and almost always sorted already.
    auto before = [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->node().GetSiblingIndex() < b->node().GetSiblingIndex();
    };
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && before(canvases_[j], canvases_[j - 1]); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
}

// [SECTION] the walk

UiSystem::NodeState UiSystem::RootState(const Canvas& c) const {
    // The parent size starts at zero, so a root rectangle's anchors add nothing and its size is
    // its sizeDelta.
    NodeState s;
    if (Node* p = c.node().parent()) s.matrix = p->localToWorld();
    return s;
}

// Although const, this updates the node: it fits the rectangle, applies the control's look and
// arranges a row. The parent state must be that of the node's own parent, so walks go strictly
// from the top down.
UiSystem::NodeState UiSystem::Enter(const NodeState& parent, Node& n, bool forDraw) const {
    NodeState s = parent;
    s.mask = s.raycastTarget = false;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    HorizontalLayout* row = nullptr;
    Selectable* selectable = nullptr;
    for (size_t i = 0; i < n.components().size(); ++i) {
        UiComponent* u = Part(n, i);
        if (!u) continue;
        // The kind bits stand in for a dynamic cast, so a part must set a bit only if it really is
        // that type. The first rectangle, group, row and selectable found win; groups, rows, masks
        // and graphics count only when enabled.
        const unsigned kind = u->uiKind();
        if ((kind & kRectKind) && !rt) rt = static_cast<RectTransform*>(u);
        if ((kind & kCanvasKind) && !static_cast<Canvas*>(u)->nested())
            static_cast<Canvas*>(u)->ApplySize(canvasSize());
        if ((kind & kGroupKind) && !group && u->enabled()) group = static_cast<CanvasGroup*>(u);
        if ((kind & kRowKind) && !row && u->enabled()) row = static_cast<HorizontalLayout*>(u);
        if ((kind & kMaskKind) && u->enabled()) s.mask = true;
        if ((kind & kSelectableKind) && !selectable) selectable = static_cast<Selectable*>(u);
        if ((kind & kGraphicKind) && u->enabled() && static_cast<Graphic*>(u)->raycastTarget) s.raycastTarget = true;
    }
    // A node without a rectangle keeps its parent's size and pivot, so its children are laid out
    // as if they sat directly in that parent. With one, anchors 0 to 1 and a sizeDelta of -40
    // under a width of 1080 give 1040.
    if (rt) {
        rt->SyncToParent(parent.size, parent.pivot);
        s.size = (rt->anchorMax - rt->anchorMin) * parent.size + rt->sizeDelta;
        s.pivot = rt->pivot;
    }
    // Opacities multiply, 0.5 inside 0.5 giving 0.25, and a negative one counts as 0. The two
    // switches can only be turned off on the way down: an inner group cannot undo an outer one.
    if (group) {
        s.alpha *= std::max(group->alpha, 0.f);
        s.blocks = s.blocks && group->blocksRaycasts;
        s.interactable = s.interactable && group->interactable;
    }
    if (selectable && selectable->isActiveAndEnabled()) selectable->ApplyLook(s.interactable);
    Mat4 local = NodeLocalMatrix(n);
    // The scale works about the pivot and is applied for drawing only, so the hit area keeps its
    // size while the control looks smaller or larger.
    if (forDraw && rt && rt->feedbackScale != 1.f) local = local * glm::scale(Mat4(1.f), Vec3(rt->feedbackScale));
    s.matrix = parent.matrix * local;
    // The row needs the width found above, and must place its children before the walk enters
    // them.
    if (row) row->Arrange(s.size.x);
    return s;
}

namespace {
// The pivot is the origin of node space: size 200 x 100 with pivot (0.5, 0) spans -100..100 across
// and 0..100 up.
UiRect LocalRect(Vec2 size, Vec2 pivot) { return UiRect{-pivot * size, (Vec2(1.f) - pivot) * size}; }
}  // namespace

void UiSystem::LayoutNode(const NodeState& parent, Node& n) const {
    if (n.destroyed() || !n.activeSelf()) return;
    NodeState s = Enter(parent, n, false);
    for (size_t i = 0; i < n.children().size(); ++i) LayoutNode(s, *n.children()[i]);
}

void UiSystem::Layout() {
    SortCanvases();
    for (Canvas* c : canvases_)
        if (!c->nested() && !c->node().destroyed()) LayoutNode(RootState(*c), c->node());
}

// Goes through the drawing order backwards, last child first and the node itself last, so the
// first hit is the topmost. A group that does not block, or zero opacity, rules out the whole
// subtree.
Node* UiSystem::HitNode(const NodeState& parent, Node& n, Vec2 p) const {
    if (n.destroyed() || !n.activeSelf()) return nullptr;
    const NodeState s = Enter(parent, n, false);
    if (!s.blocks || s.alpha <= 0.f) return nullptr;
    // A mask clips the children but not its own node, which is tested below against the outer clip
    // in s.
    NodeState inner = s;
    if (s.mask) {
        const UiRect box = BoundsOf(s.matrix, LocalRect(s.size, s.pivot));
        inner.clip = s.clipped ? Intersect(s.clip, box) : box;
        inner.clipped = true;
    }
    // Outside a mask nothing below it can be hit: the children need not be walked.
    if (!inner.clipped || inner.clip.Contains(p))
        for (size_t i = n.children().size(); i-- > 0;)
            if (Node* hit = HitNode(inner, *n.children()[i], p)) return hit;
    if (!s.raycastTarget || (s.clipped && !s.clip.Contains(p))) return nullptr;
    return Inside(s.matrix, LocalRect(s.size, s.pivot), p) ? &n : nullptr;
}

Node* UiSystem::RaycastCanvas(Vec2 p) const {
    // sortingOrder may have changed since the last frame; sorting alters only the order of the
    // list.
    const_cast<UiSystem*>(this)->SortCanvases();
    for (size_t i = canvases_.size(); i-- > 0;) {
        Canvas* c = canvases_[i];
        if (c->nested() || c->node().destroyed() || !c->node().activeInHierarchy()) continue;
        if (Node* hit = HitNode(RootState(*c), c->node(), p)) return hit;
    }
    return nullptr;
}

Node* UiSystem::Raycast(Vec2 screenPoint) const { return RaycastCanvas(ScreenToCanvas(screenPoint)); }

bool UiSystem::IsPointerOverUi(int pointerId) const {
    const Input& in = world_.input();
    if (pointerId == -1) return Raycast(in.mousePosition()) != nullptr;
    for (const Touch& t : in.touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

void UiSystem::DrawNode(const NodeState& parent, Node& n, UiPainter& painter) {
    if (n.destroyed() || !n.activeSelf()) return;
    NodeState s = Enter(parent, n, true);
    if (s.alpha <= 0.f) return;
    // The matrix stays in canvas pixels, and scale_ goes along for the graphic to reach window
    // pixels.
    DrawContext ctx{painter, this, s.matrix, LocalRect(s.size, s.pivot), s.alpha, scale_};
    for (size_t i = 0; i < n.components().size(); ++i) {
        UiComponent* u = Part(n, i);
        if (u && (u->uiKind() & kGraphicKind) && u->enabled()) static_cast<Graphic*>(u)->Draw(ctx);
    }
    const bool mask = s.mask;
    // Pushed after the node's own graphics, so a mask does not clip itself. The push and the pop
    // must stay paired around the children.
    if (mask) {
        const UiRect box = BoundsOf(s.matrix, ctx.rect);
        s.clip = s.clipped ? Intersect(s.clip, box) : box;
        s.clipped = true;
        painter.PushClip(s.clip.min * scale_, s.clip.max * scale_);
    }
    for (size_t i = 0; i < n.children().size(); ++i) DrawNode(s, *n.children()[i], painter);
    if (mask) painter.PopClip();
}

void UiSystem::Draw(UiPainter& painter) {
    SortCanvases();
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (c->nested() || c->node().destroyed() || !c->node().activeInHierarchy()) continue;
        DrawNode(RootState(*c), c->node(), painter);
    }
}

// [SECTION] the frame

void UiSystem::LateUpdate(float, float unscaledDt) {
    ProcessPointers();
    UpdatePressedLooks();
    TickBehaviours(unscaledDt);
    Layout();
}

// Drops the pointers without up or end events, as their handlers may go with the scene. A finger
// still held is then ignored until it goes down anew.
void UiSystem::BeforeSceneUnload() { pointers_.clear(); }

void UiSystem::TickBehaviours(float unscaledDt) {
    ++ticking_;
    // The count is taken first, so a behaviour registered during a tick waits for the next frame.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        UiBehaviour* b = behaviours_[i];
        if (b && b->ticks() && !b->destroyed() && b->isActiveAndEnabled()) b->UiTick(unscaledDt);
    }
    if (--ticking_ == 0 && behavioursDirty_) {
        std::erase(behaviours_, nullptr);
        behavioursDirty_ = false;
    }
}

// [SECTION] pointer events

UiBehaviour* UiSystem::HandlerFor(Node* hit, unsigned kind) const {
    for (Node* n = hit; n; n = n->parent()) {
        bool root = false;
        for (size_t i = 0; i < n->components().size(); ++i) {
            UiComponent* u = Part(*n, i);
            if (!u) continue;
            if (u->uiKind() & kCanvasKind) root = !static_cast<Canvas*>(u)->nested();
            if (!(u->uiKind() & kBehaviourKind)) continue;
            auto* b = static_cast<UiBehaviour*>(u);
            if ((b->handledEvents() & kind) && b->isActiveAndEnabled()) return b;
        }
        if (root) break;
    }
    return nullptr;
}

UiSystem::Pointer* UiSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerEvent UiSystem::EventOf(const Pointer& p, Vec2 delta) const {
    return PointerEvent{p.id, p.position, delta, p.pressPosition, p.screen};
}

void UiSystem::ProcessPointers() {
    for (Pointer& p : pointers_) p.seen = false;
    const Input& in = world_.input();
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, t.position, true);
                break;
        }
    }
    const Vec2 mouse = in.mousePosition();
    if (in.GetMouseButtonDown(0))
        PointerDown(-1, mouse);
    else if (in.GetMouseButton(0))
        PointerMove(-1, mouse);
    // Not an else branch: a press and release within one frame must send both the down and the up.
    if (in.GetMouseButtonUp(0)) PointerUp(-1, mouse, false);
    // A pointer that vanished without lifting (focus lost, a scene's input reset) ends without a click.
    for (size_t i = pointers_.size(); i-- > 0;)
        if (i < pointers_.size() && !pointers_[i].seen) PointerUp(pointers_[i].id, pointers_[i].screen, true);
}

void UiSystem::PointerDown(int id, Vec2 screen) {
    // Ends an earlier press of the same id as cancelled, so that ids stay unique in the list.
    if (FindPointer(id)) PointerUp(id, screen, true);
    pointers_.push_back(Pointer{});
    Pointer& p = pointers_.back();
    p.id = id;
    p.seen = true;
    p.screen = screen;
    p.position = p.pressPosition = ScreenToCanvas(screen);
    Node* hit = RaycastCanvas(p.position);
    p.press = HandlerFor(hit, kPointerDown);
    p.click = HandlerFor(hit, kPointerClick);
    p.overClick = p.click != nullptr;
    p.drag = HandlerFor(hit, kDrag);
    if (p.drag) p.drag->OnPotentialDrag(EventOf(p, Vec2(0.f)));
    if (p.press) p.press->OnPointerDown(EventOf(p, Vec2(0.f)));
}

void UiSystem::PointerMove(int id, Vec2 screen) {
    Pointer* p = FindPointer(id);
    if (!p) return;
    p->seen = true;
    p->screen = screen;
    const Vec2 pos = ScreenToCanvas(screen);
    const Vec2 delta = pos - p->position;
    p->position = pos;
    // Measured from the press, not per step: with a threshold of 20, two steps of 12 the same way
    // start the drag at 24. OnBeginDrag and OnDrag then both report 12, the last step alone.
    if (!p->dragging && p->drag && glm::length(pos - p->pressPosition) >= dragThreshold) {
        p->dragging = true;
        p->drag->OnBeginDrag(EventOf(*p, delta));
        if (p->click != p->drag) p->click = nullptr;  // a drag is not a click
        // The pressed behaviour gets its up as soon as another takes the drag. The field is
        // cleared first, so the release cannot send a second one.
        if (p->press && p->press != p->drag) {
            UiBehaviour* pressed = p->press;
            p->press = nullptr;
            pressed->OnPointerUp(EventOf(*p, delta));
        }
    }
    if (p->dragging && p->drag && delta != Vec2(0.f)) p->drag->OnDrag(EventOf(*p, delta));
    // The click waits for the release; meanwhile the control looks pressed only while the pointer is over it.
    if (p->click) p->overClick = HandlerFor(RaycastCanvas(pos), kPointerClick) == p->click;
}

// Sends the last drag step, the end of the drag, the up and then the click. Cancelling leaves out
// only the click.
void UiSystem::PointerUp(int id, Vec2 screen, bool canceled) {
    Pointer* p = FindPointer(id);
    if (!p) return;
    p->screen = screen;
    const Vec2 pos = ScreenToCanvas(screen);
    const Vec2 delta = pos - p->position;
    p->position = pos;
    if (p->dragging && p->drag) {
        if (delta != Vec2(0.f)) p->drag->OnDrag(EventOf(*p, delta));
        if (p->drag) p->drag->OnEndDrag(EventOf(*p, delta));
    }
    if (p->press) {
        UiBehaviour* pressed = p->press;
        p->press = nullptr;
        pressed->OnPointerUp(EventOf(*p, delta));
    }
    // Tests the release point afresh, because overClick dates from the last move.
    if (!canceled && p->click && HandlerFor(RaycastCanvas(pos), kPointerClick) == p->click) {
        UiBehaviour* clicked = p->click;
        p->click = nullptr;
        clicked->OnPointerClick(EventOf(*p, delta));
    }
    // Looks the entry up by id again, as the handlers may have changed the list.
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
}

// Compares this frame's pressed controls with the last frame's and reports only changes. Two
// fingers on one button count once, so it looks pressed until both have left.
void UiSystem::UpdatePressedLooks() {
    pressedNow_.clear();
    for (const Pointer& p : pointers_)
        if (p.click && p.overClick && std::find(pressedNow_.begin(), pressedNow_.end(), p.click) == pressedNow_.end())
            pressedNow_.push_back(p.click);
    for (size_t i = 0; i < pressedLooks_.size(); ++i)
        if (std::find(pressedNow_.begin(), pressedNow_.end(), pressedLooks_[i]) == pressedNow_.end())
            pressedLooks_[i]->OnPressedLook(false);
    for (size_t i = 0; i < pressedNow_.size(); ++i)
        if (std::find(pressedLooks_.begin(), pressedLooks_.end(), pressedNow_[i]) == pressedLooks_.end())
            pressedNow_[i]->OnPressedLook(true);
    // This frame's list becomes the one to compare with next time; the old one is cleared on the
    // next call and its storage reused.
    std::swap(pressedLooks_, pressedNow_);
}

}  // namespace engine::ui
