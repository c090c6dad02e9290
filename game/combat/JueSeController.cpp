#include "game/combat/JueSeController.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Warrilor.h"

void JueSeController::Update() {
    if (!world().input().GetKeyDown(engine::Key::Z)) return;
    for (engine::Node* n = node().parent(); n; n = n->parent())
        if (auto* warrior = n->GetComponent<Warrilor>()) {
            warrior->ThrowShield();
            return;
        }
}

// The controller's enemy camera tour belongs with this launch; it starts here once the controller has it.
void JueSeController::Test() {
    if (!shield) return;
    shield->SetParent(nullptr);
    if (auto* body = shield->GetComponent<engine::Rigidbody>()) {
        body->isKinematic = false;
        body->SetVelocity(engine::Vec3(0.f, 3.f, 0.f) * 10.f);
    }
}
