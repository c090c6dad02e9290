// Which bodies may meet: the rules by motion (dynamic, kinematic, static,
// trigger), the layer collision matrix on top, and the broadphase filter that
// asks them.
#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"

namespace engine {

namespace phys {

// Dynamic bodies meet everything; kinematic and static ones meet each other
// only through a trigger (Bullet's own default would never pair a kinematic
// shield with a static trigger); two static colliders never meet; the parts of
// one Rigidbody never meet each other.
bool MayPair(const PhysicsBody* a, const PhysicsBody* b, const LayerRows& rows) {
    if (!a || !b || a == b) return false;
    if (a->rb && a->rb == b->rb) return false;
    if (a->slots.empty() || b->slots.empty()) return false;
    if (!(rows[a->layer & 31] & LayerBit(b->layer))) return false;
    if (a->motion == Motion::Dynamic || b->motion == Motion::Dynamic) return true;
    if (a->motion == Motion::Static && b->motion == Motion::Static) return false;
    return a->trigger || b->trigger;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return MayPair(BodyOf(p0), BodyOf(p1), *rows);
}

}  // namespace phys

// [SECTION] the layer matrix

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        LogError("SetLayerCollision: layers must be 0..31, got ", a, " and ", b);
        return;
    }
    auto set = [&](int row, int column) {
        if (collide)
            impl_->layerRows[row] |= 1u << column;
        else
            impl_->layerRows[row] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
    impl_->filterDirty = true;  // Bullet filters pairs only as they form: all are formed again before the next step
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerRows[a] >> b) & 1u;
}

}  // namespace engine
