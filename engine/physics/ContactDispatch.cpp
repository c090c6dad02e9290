/*
 * Turns each gathered pair into two events, one per node, each describing the contact from the
 * receiver's side. Tell walks a node's components and passes the event to the hook through
 * GuardHook.
 */
#include "engine/physics/ContactDispatch.h"

#include "engine/scene/Component.h"
#include "engine/scene/Contact.h"
#include "engine/scene/HookGuard.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Index loop: a handler may add components to the node it runs on.
template <class Event, class Call>
void Tell(Node* node, const Event& event, Call call) {
    if (!node) return;
    for (size_t i = 0; i < node->components().size(); ++i) {
        // Asked again on each round, since the handler just run may have destroyed the node.
        if (node->destroyed()) return;
        Component* c = node->components()[i].get();
        if (!c->destroyed() && c->isActiveAndEnabled()) call(c, event);
    }
}

void OnCollision(Component* c, const Collision& e) {
    GuardHook(*c, "OnCollisionEnter", [c, &e] { c->OnCollisionEnter(e); });
}
void OnTrigger(Component* c, const TriggerContact& e) {
    GuardHook(*c, "OnTriggerEnter", [c, &e] { c->OnTriggerEnter(e); });
}
}  // namespace

void DeliverContacts(const std::vector<BeganContact>& contacts) {
    for (const BeganContact& k : contacts) {
        if (k.trigger) {
            Tell(k.nodeA, TriggerContact{k.nodeB, k.colliderB}, OnTrigger);
            Tell(k.nodeB, TriggerContact{k.nodeA, k.colliderA}, OnTrigger);
            continue;
        }
        Vec3 relative = k.velocityA - k.velocityB;
        // Each side gets the other's node and collider, and a normal pointing towards itself. With
        // a at (0,-3,0) and b at rest, a hears relative (0,-3,0) and b (0,3,0).
        Tell(k.nodeA, Collision{k.nodeB, k.colliderB, k.point, k.normal, k.velocityA, relative}, OnCollision);
        Tell(k.nodeB, Collision{k.nodeA, k.colliderA, k.point, -k.normal, k.velocityB, -relative}, OnCollision);
    }
}

}  // namespace engine
