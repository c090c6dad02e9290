#include "game/content/FigureShadow.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Island.h"

namespace {
// Far enough below the feet that the renderer draws no shadow (it fades out within fadeHeight).
constexpr float kNoGround = -1.0e4f;
}  // namespace

// As the figure is made (or placed and shown), so that its shadow lies right in the very first frame that
// draws it, before its first Update.
void FigureShadow::Awake() {
    // Islands live as long as the scene, and so does every figure on them: the pointers stay good.
    const std::vector<Island*> found = world().FindComponents<Island>();
    islands_.assign(found.begin(), found.end());
    Update();
}

void FigureShadow::Update() {
    const engine::Vec3 feet = node().position();
    float ground = kNoGround;
    for (const engine::Ref<Island>& island : islands_)
        if (auto top = island ? island->GroundBelow(feet) : std::nullopt; top && *top > ground) ground = *top;
    groundY = ground;
}
