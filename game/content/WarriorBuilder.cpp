#include "game/content/WarriorBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Warrilor.h"

namespace {
// Looks: where the aim point sits on the body.
const engine::Vec3 kTargetPoint{0.f, 1.1f, 0.f};
}  // namespace

Warrilor* WarriorBuilder::Build(engine::Node& root) {
    engine::World& w = root.world();
    auto* warrilor = root.AddComponent<Warrilor>();
    engine::Node* character = w.CreateNode("Character", &root);
    w.CreateNode("Juese", character);
    w.CreateNode("TargetPoint", character)->localPosition = kTargetPoint;
    warrilor->character = character;
    return warrilor;
}
