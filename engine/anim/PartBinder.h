#pragma once
// Finds the animated parts of a model by path below its root node and keeps
// each part's rest pose (its local transform when it was found), so that
// properties a clip does not key fall back to it.
//
// Nodes are never held past a frame on trust: every Refresh walks the cached
// child indices from the root and checks the names, which is cheap when the
// model is unchanged and finds a part again by path after the tree changed
// (a part destroyed, moved away or rebuilt). Missing parts are logged once.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/BlockPool.h"

namespace engine {

class Node;

class PartBinder {
public:
    /// Binds `paths` below `root`; `owner` names the model in log lines.
    void Bind(Node* root, std::span<const std::string> paths, std::string_view owner);
    /// Re-checks every part; call once per update before reading nodes.
    void Refresh();
    size_t size() const { return parts_.size(); }
    /// The part's node after the last Refresh, or nullptr when missing.
    Node* node(size_t i) const { return parts_[i].node; }
    /// The part's rest pose (all channels set).
    const PartPose& rest(size_t i) const { return parts_[i].rest; }
    /// Writes the channels of `pose` to part `i`'s local transform.
    void Apply(size_t i, const PartPose& pose) const;

private:
    struct Part {
        std::string path;
        PoolVector<std::string> segments;
        PoolVector<int> childIndex;
        Node* node = nullptr;
        PartPose rest;
        bool reportedMissing = false;
    };
    bool StillValid(const Part& p) const;
    void Resolve(Part& p);

    Node* root_ = nullptr;
    std::string owner_;
    PoolVector<Part> parts_;  // a new projectile's parts, in reused storage
};

}  // namespace engine
