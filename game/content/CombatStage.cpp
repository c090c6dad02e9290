/*
 * Prepares the built scenery for the fight: it stops the arrow layer colliding with itself, gives
 * the ground and the islands solid boxes, and sets up the splashes at the warrior's aim point. The
 * islands must already exist, as only those found during the call get a box.
 */
#include "game/content/CombatStage.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Island.h"
#include "game/content/ProjectileBuilder.h"
#include "game/content/StageLayout.h"
#include "game/content/WarriorRig.h"

namespace {
// [SECTION] looks: how deep the solid tops are (scene units below the top face)
constexpr float kIslandDepth = 0.4f;
constexpr float kGroundDepth = 1.f;
}  // namespace

void CombatStage::Build(engine::World& w) {
    if (auto* physics = w.GetService<engine::PhysicsWorld>())
        physics->SetLayerCollision(ProjectileBuilder::kArrowLayer, ProjectileBuilder::kArrowLayer, false);
    if (engine::Node* ground = w.FindIncludingInactive("Ground"))
        ground->AddComponent<engine::BoxCollider>(
            engine::Vec3(stage::Layout().groundSize, kGroundDepth, stage::Layout().groundSize),
            engine::Vec3(0.f, -kGroundDepth * 0.5f, 0.f));
    // Each box is centred half its depth down, so its top face lies at the node's height: 0.4
    // deep, centred at -0.2, top at 0.
    for (Island* island : w.FindComponents<Island>(true))
        island->node().AddComponent<engine::BoxCollider>(
            engine::Vec3(2.f * island->radius.x, kIslandDepth, 2.f * island->radius.y),
            engine::Vec3(0.f, -kIslandDepth * 0.5f, 0.f));
    ProjectileBuilder::BuildSplashes(w, stage::Layout().warriorFeet + rig::kTargetPoint);
}
