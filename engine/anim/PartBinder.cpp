/*
 * Turns slash-separated part paths into nodes below a root and writes poses to them. Bind splits
 * each path and resolves it once; Refresh then re-walks the remembered child indices and searches
 * by name again only where that walk fails. Apply trusts the nodes the last Refresh left, so
 * Refresh has to come first in each update.
 */
#include "engine/anim/PartBinder.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Empty segments are dropped, so "/a//b" gives {a, b}; an empty path gives none and resolves to
// the root itself.
PoolVector<std::string> SplitPath(std::string_view path) {
    PoolVector<std::string> out;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) out.emplace_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return out;
}

PartPose RestOf(const Node& n) {
    return PartPose{n.localPosition, n.localRotation, n.localScale, kPosePosition | kPoseRotation | kPoseScale};
}
}  // namespace

void PartBinder::Bind(Node* root, std::span<const std::string> paths, std::string_view owner) {
    root_ = root;
    owner_.assign(owner);
    parts_.clear();
    parts_.reserve(paths.size());
    for (const std::string& path : paths) {
        Part p;
        p.path = path;
        p.segments = SplitPath(path);
        p.childIndex.assign(p.segments.size(), -1);
        parts_.push_back(std::move(p));
    }
    for (Part& p : parts_) Resolve(p);
}

// A set node means Resolve filled in every index, so the initial -1 is never looked up here.
bool PartBinder::StillValid(const Part& p) const {
    if (!p.node) return false;
    const Node* at = root_;
    for (size_t s = 0; s < p.segments.size(); ++s) {
        const Node* child = at->GetChild(p.childIndex[s]);
        if (!child || child->destroyed() || child->name != p.segments[s]) return false;
        at = child;
    }
    return at == p.node;
}

void PartBinder::Resolve(Part& p) {
    Node* at = root_;
    for (size_t s = 0; s < p.segments.size() && at; ++s) {
        Node* next = nullptr;
        for (int i = 0; i < at->childCount(); ++i) {
            Node* c = at->GetChild(i);
            // Among siblings of the same name the first live one wins.
            if (!c->destroyed() && c->name == p.segments[s]) {
                next = c;
                p.childIndex[s] = i;
                break;
            }
        }
        at = next;
    }
    if (!at) {
        p.node = nullptr;
        if (!p.reportedMissing) {
            p.reportedMissing = true;
            LogWarning("animation of '", owner_, "': no part '", p.path, "' in the model; skipped");
        }
        return;
    }
    // The rest pose is taken only when the node changes. A part merely found at another index may
    // already hold an animated pose, which must not become its rest.
    if (at != p.node) p.rest = RestOf(*at);
    p.node = at;
}

void PartBinder::Refresh() {
    for (Part& p : parts_)
        if (!StillValid(p)) Resolve(p);
}

void PartBinder::Apply(size_t i, const PartPose& pose) const {
    Node* n = parts_[i].node;
    if (!n) return;
    if (pose.channels & kPosePosition) n->localPosition = pose.position;
    if (pose.channels & kPoseRotation) n->localRotation = pose.rotation;
    if (pose.channels & kPoseScale) n->localScale = pose.scale;
}

}  // namespace engine
