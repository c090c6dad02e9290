#include "game/content/ThrowLineBuilder.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/StageLayout.h"
#include "game/throw/DrawLine.h"

namespace {

using engine::Vec3;

// [SECTION] looks
// The line's base: above the warrior at the height that puts the line the look's height above the squad's
// feet, and the look's distance behind him.
Vec3 LineBase() {
    const StageLook& s = stage::Layout();
    return {s.warriorFeet.x, s.squadPosition.y + s.throwLineAboveSquad - DrawLine::kRaise,
            s.warriorFeet.z - s.throwLineBehind};
}
// The carrier lies flat: the shield's face (its +z) turned to look up.
const Vec3 kCarrierAngles{-90.f, 0.f, 0.f};
constexpr unsigned kDotsSeed = 4242;  // the dots draw nothing at random; a fixed seed keeps the World's draws apart

}  // namespace

void ThrowLineBuilder::SetUpDots(engine::ParticleSystem& effect) {
    effect.main.playOnAwake = false;
    effect.main.looping = false;
    effect.main.simulationSpace = engine::SimulationSpace::World;
    effect.main.startSpeed = 0.f;
    effect.main.startLifetime = 1000.f;
    effect.main.maxParticles = 0;
    effect.main.gravityModifier = 0.f;
    effect.emission.enabled = false;
    effect.randomSeed = kDotsSeed;
}

DrawLine* ThrowLineBuilder::Build(engine::World& w) {
    engine::Node* line = w.CreateNode("DrawLine");
    line->SetPosition(LineBase());
    SetUpDots(*line->AddComponent<engine::ParticleSystem>());
    auto* drawLine = line->AddComponent<DrawLine>();

    engine::Node* launcher = w.CreateNode("dunPos");
    launcher->SetPosition(LineBase() + Vec3(0.f, DrawLine::kRaise, 0.f));
    engine::Node* carrier = w.CreateNode("Carrier", launcher);
    carrier->SetLocalEulerAngles(kCarrierAngles);
    return drawLine;
}
