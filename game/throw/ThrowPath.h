#pragma once
// The path of a throw: where the aiming line goes from its origin along a direction, bouncing off the squad
// members it meets, or, when its first hit is the key enemy, chaining over the whole squad. DrawLine draws
// and flies it; the bot tries aims with it. It reads the physics world and the squad and changes nothing.
//
// A bouncing path: the origin, one corner per hit (where the ray enters the member's trigger shape), and a
// last point 10 units past the last hit along the reflected direction; at most kMaxBounces hits, after
// which the path runs on those 10 units without looking further. A path that hits nothing is the origin and
// the point 10 units ahead.
//
// A chain (the first hit is the key enemy): the line's base (not raised), the key enemy, then every other
// squad member (their pivots), each next one the first found within 10 units of the one before as SortList
// scans, or the nearest remaining when none is that close.
//
// Allocates nothing once its lists have grown to the longest path traced.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
class PhysicsWorld;
}  // namespace engine

class ThrowPath {
public:
    /// The physics layer of the squad's trigger shapes, the only one the line's ray sees.
    static constexpr unsigned kSquadMask = 1u << 10;
    /// How far the path runs on past its last hit, or ahead when it hits nothing.
    static constexpr float kReach = 10.f;
    /// Hits after which the path stops bouncing.
    static constexpr int kMaxBounces = 32;
    /// The chain takes the first member this close to the one before.
    static constexpr float kChainReach = 10.f;

    /// What a path is traced through.
    struct Scene {
        engine::PhysicsWorld* physics = nullptr;  ///< none: every ray misses
        const engine::Node* squad = nullptr;      ///< "Enemys_Location"
        int keyId = 0;                            ///< the key enemy's id (the level's `point`)
        engine::Vec3 base{0.f};                   ///< the line's own position, where a chain starts
    };

    std::vector<engine::Vec3> finishList;              ///< the path's corner points, in flight order
    std::vector<engine::Ref<engine::Node>> enemyList;  ///< members the bouncing line hits, in hit order (repeats kept)
    std::vector<engine::Ref<engine::Node>> chain;      ///< the members along the path in path order
    bool isOnlyLine = false;                           ///< the first hit was the key enemy: the path is a chain

    /// Forgets the path.
    void Clear();
    /// Clears, then traces the path from `originVec` (the raised origin) along `direct`.
    void Trace(const Scene& scene, engine::Vec3 originVec, engine::Vec3 direct);
    /// Adds the path from `originVec` along `direct`; `isFirst` for the line's first ray, the only one
    /// compared with the key enemy.
    void DrawLines(const Scene& scene, engine::Vec3 originVec, engine::Vec3 direct, bool isFirst = false);
    /// Hits of a bouncing path (0 for a chain).
    int bounces() const { return static_cast<int>(enemyList.size()); }
    /// Distinct members along the path.
    int DistinctMembers() const;
    /// The first hit is the key enemy.
    bool firstHitIsKey() const { return isOnlyLine; }

private:
    void OnlyLine(const Scene& scene, engine::Node& onlyTran);
    void SortList(std::vector<engine::Node*>& trans, engine::Node* minTran);
    std::vector<engine::Node*> trans_;  // the chain's candidates
};
