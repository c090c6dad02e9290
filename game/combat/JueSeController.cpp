/*
 * Two test actions for an outfit model: one climbs from the parent node to the nearest warrior and
 * has him throw, the other launches the shield through its rigid body.
 */
#include "game/combat/JueSeController.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Warrilor.h"
#include "game/core/GameManager.h"

#if BULWARK_TEST_CONTROLS
void JueSeController::Update() {
    if (!world().input().GetKeyDown(engine::Key::Z)) return;
    for (engine::Node* n = node().parent(); n; n = n->parent())
        if (auto* warrior = n->GetComponent<Warrilor>()) {
            warrior->ThrowShield();
            return;
        }
}
#endif

void JueSeController::Test() {
    // Without a shield the launch is skipped, but the tour below still starts and is handed a null
    // node.
    if (shield) {
        shield->SetParent(nullptr);
        if (auto* body = shield->GetComponent<engine::Rigidbody>()) {
            body->isKinematic = false;
            body->SetVelocity(engine::Vec3(0.f, 3.f, 0.f) * 10.f);
        }
    }
    // The tour runs on the controller: it replaces this warrior (and this component with him) as it goes.
    if (GameManager* gm = GameManager::instance) gm->StartRoutine(gm->SwitchCamera(shield.get()));
}
