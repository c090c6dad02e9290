#include "game/content/FigureShadow.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Island.h"

namespace {
// Far enough below the feet that the renderer draws no shadow (it fades out within fadeHeight).
constexpr float kNoGround = -1.0e4f;
}  // namespace

void FigureShadow::Start() {
    const std::vector<Island*> found = world().FindComponents<Island>();
    islands_.assign(found.begin(), found.end());
}

void FigureShadow::Update() {
    const engine::Vec3 feet = node().position();
    float ground = kNoGround;
    for (const engine::Ref<Island>& island : islands_)
        if (auto top = island ? island->GroundBelow(feet) : std::nullopt; top && *top > ground) ground = *top;
    groundY = ground;
}
