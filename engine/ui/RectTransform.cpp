/*
 * Turns anchors, pivot, offset and size into node positions and answers questions about the
 * result. Sizes are computed on demand by climbing the parents, while positions are stored:
 * SyncToParent writes localPosition and remembers it in written_, so a later difference reveals a
 * move made from outside. Canvas-space queries go through canvasMatrix, which syncs the chain
 * before reading the node's world matrix, so they can change node positions although they are
 * const.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine::ui {

Mat4 NodeLocalMatrix(const Node& n) {
    return glm::translate(Mat4(1.f), n.localPosition) * glm::mat4_cast(n.localRotation) *
           glm::scale(Mat4(1.f), n.localScale);
}

RectTransform* FindRect(const Node& n) {
    // Destroyed ones count: a node being torn down still answers with its own rectangle.
    for (auto& c : n.components())
        if (auto* rt = As<RectTransform>(c.get())) return rt;
    return nullptr;
}

RectTransform& RectOf(Node& n) {
    if (auto* rt = FindRect(n)) return *rt;
    if (n.destroyed()) LogError("RectOf: '", n.name, "' is destroyed and has no RectTransform");
    return *n.AddComponent<RectTransform>();
}

// Noting the parent here lets SyncToParent recognise a change of parent made before the first
// layout.
void RectTransform::Awake() {
    if (!synced_) {
        parentSeen_ = node().parent();
        synced_ = true;
    }
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
    // With pivot p the box spans [left, W - right]: its size is W - left - right and its
    // pivot sits p of the way along it, so the offset from the anchor point follows.
    sizeDelta = Vec2(-(left + right), -(bottom + top));
    // Example: parent width 200, pivot 0.5, left 10 and right 30 give sizeDelta -40 and offset
    // -10; the pivot lands at 90 and the 160 wide box spans 10 to 170.
    anchoredPosition = Vec2(left - pivot.x * (left + right), bottom - pivot.y * (bottom + top));
}

Vec2 RectTransform::ParentSize() const {
    Node* p = node().parent();
    if (!p) return Vec2(0.f);
    auto* prt = p->GetComponent<RectTransform>();
    return prt ? prt->size() : Vec2(0.f);
}

// Recursive through ParentSize, with nothing cached; a parent that is missing or has no rectangle
// counts as size 0, which leaves sizeDelta alone.
Vec2 RectTransform::size() const { return (anchorMax - anchorMin) * ParentSize() + sizeDelta; }

void RectTransform::SetSize(Vec2 s) { sizeDelta = s - (anchorMax - anchorMin) * ParentSize(); }

UiRect RectTransform::rect() const {
    Vec2 s = size();
    return UiRect{-pivot * s, (Vec2(1.f) - pivot) * s};
}

float RectTransform::rotation() const { return WrapAngle180(node().localEulerAngles().z); }

void RectTransform::SetRotation(float degrees) { node().localRotation = AngleAxis(degrees, Vec3(0.f, 0.f, 1.f)); }

Vec2 RectTransform::scale() const { return Vec2(node().localScale.x, node().localScale.y); }

void RectTransform::SetScale(Vec2 s) { node().localScale = Vec3(s.x, s.y, node().localScale.z); }

void RectTransform::SyncToParent(Vec2 parentSize, Vec2 parentPivot) {
    Node& n = node();
    if (!synced_) {
        parentSeen_ = n.parent();
        synced_ = true;
    }
    const Vec2 current(n.localPosition.x, n.localPosition.y);
    const Vec2 anchorOffset = (glm::mix(anchorMin, anchorMax, pivot) - parentPivot) * parentSize;
    // The exact comparison works because written_ holds the very value stored last. After a change
    // of parent, written_ is relative to the old one, so the offset is rebuilt from the whole
    // position instead of a difference. Example under one parent: anchor offset 100 and
    // anchoredPosition -20 store 80; moving the node to 95 makes anchoredPosition -5, and 95 is
    // written back.
    if (current != written_) {
        // Someone moved the node through its transform: keep that move.
        if (n.parent() != parentSeen_)
            anchoredPosition = current - anchorOffset;
        else
            anchoredPosition += current - written_;
    }
    parentSeen_ = n.parent();
    const Vec2 local = anchorOffset + anchoredPosition;
    n.localPosition.x = local.x;
    n.localPosition.y = local.y;
    written_ = local;
}

void RectTransform::SyncChain() const {
    // Top-down from the outermost rectangle: each child needs its parent's size.
    RectTransform* chain[64];
    int count = 0;
    for (Node* n = &node(); n && count < 64; n = n->parent()) {
        auto* rt = n->GetComponent<RectTransform>();
        if (!rt) break;
        chain[count++] = const_cast<RectTransform*>(rt);
    }
    for (int i = count - 1; i >= 0; --i) {
        RectTransform* rt = chain[i];
        RectTransform* parent = i + 1 < count ? chain[i + 1] : nullptr;
        // The top entry gets a parent size of 0, so its anchors drop out and anchoredPosition
        // alone places it.
        rt->SyncToParent(parent ? parent->size() : Vec2(0.f), parent ? parent->pivot : Vec2(0.f));
    }
}

Mat4 RectTransform::canvasMatrix() const {
    SyncChain();
    return node().localToWorld();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Mat4 m = canvasMatrix();
    const UiRect r = rect();
    auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0.f, 1.f)); };
    return {at(r.min.x, r.min.y), at(r.min.x, r.max.y), at(r.max.x, r.max.y), at(r.max.x, r.min.y)};
}

UiRect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    UiRect out{c[0], c[0]};
    for (auto& p : c) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const { return Vec2(canvasMatrix() * Vec4(local, 0.f, 1.f)); }

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const {
    return Vec2(glm::inverse(canvasMatrix()) * Vec4(canvas, 0.f, 1.f));
}

// Testing in local space keeps the check exact for a turned rectangle, where worldRect would also
// take in the corners of its bounding box.
bool RectTransform::ContainsCanvasPoint(Vec2 canvas) const { return rect().Contains(CanvasToLocal(canvas)); }

}  // namespace engine::ui
