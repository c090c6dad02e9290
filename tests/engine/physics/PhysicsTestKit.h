/*
 * Tests build a scene through the PhysicsScene helpers, advance it with Steps, then read what
 * happened from the nodes or from a ContactLog attached to them. The log is passive: its two
 * overrides copy each event into lists that the query methods count or search afterwards. The
 * helpers return plain node pointers, and the nodes themselves are created by the scene's world.
 */
#pragma once
// A World with the physics service, and components that remember what their
// node heard, for the physics tests.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace physics_test {

using namespace engine;

// In seconds: 50 steps make one second of simulation.
inline constexpr float kStep = 0.02f;

// Remembers every contact its node hears.
struct ContactLog : Component {
    // Kept in order of arrival and not cleared, so counts cover the whole test.
    std::vector<Collision> collisions;
    std::vector<TriggerContact> triggers;
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
    void OnTriggerEnter(const TriggerContact& t) override { triggers.push_back(t); }

    int CollisionsWith(const Node* other) const {
        // Compares addresses only, so it also works for a node that has since been destroyed.
        return static_cast<int>(std::count_if(collisions.begin(), collisions.end(),
                                              [other](const Collision& c) { return c.other == other; }));
    }
    int TriggersWith(const Node* other) const {
        return static_cast<int>(std::count_if(triggers.begin(), triggers.end(),
                                              [other](const TriggerContact& t) { return t.other == other; }));
    }
    bool CollidedWithTag(std::string_view tag) const {
        // Reads the other node's tag, so that node must still exist.
        return std::any_of(collisions.begin(), collisions.end(),
                           [tag](const Collision& c) { return c.other->tag == tag; });
    }
};

struct PhysicsScene {
    World world;
    // Must stay declared after world, because its initialiser uses it.
    PhysicsWorld& physics = world.AddService<PhysicsWorld>();

    /// Frames of one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }

    Node* MakeNode(const char* name, const Vec3& position, Node* parent = nullptr) {
        Node* n = world.CreateNode(name, parent);
        // A world position, also when there is a parent.
        n->SetPosition(position);
        return n;
    }

    /// A static box.
    Node* Wall(const char* name, const Vec3& position, const Vec3& size) {
        Node* n = MakeNode(name, position);
        n->AddComponent<BoxCollider>(size);
        return n;
    }

    /// A dynamic sphere with a contact log.
    Node* Ball(const char* name, const Vec3& position, float radius = 0.25f, float mass = 1.f) {
        Node* n = MakeNode(name, position);
        n->AddComponent<SphereCollider>(radius);
        n->AddComponent<Rigidbody>(mass);
        n->AddComponent<ContactLog>();
        return n;
    }
};

}  // namespace physics_test
