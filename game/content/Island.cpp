#include "game/content/Island.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/core/GameManager.h"

namespace {

// A figure whose feet are this far below the top still stands on it (feet sink a little into the grass).
constexpr float kStandTolerance = 0.3f;
// The shadow's footprint is a little inside the jagged rim, so no shadow hangs over the edge.
constexpr float kFootprintShare = 0.92f;  // tools/levels reads it from here

const engine::MaterialPtr& LandMaterial(int land) {
    static const engine::MaterialPtr grass = engine::Material::Make(palette::kGrass);
    static const engine::MaterialPtr sand = engine::Material::Make(palette::kSand);
    return land == 1 ? sand : grass;  // unknown lands look like land 0
}

}  // namespace

std::optional<float> Island::GroundBelow(const engine::Vec3& feet) const {
    const engine::Vec3 centre = node().position();
    const engine::Vec2 r = glm::max(radius * kFootprintShare, engine::Vec2(1e-3f));
    const engine::Vec2 d((feet.x - centre.x) / r.x, (feet.z - centre.z) / r.y);
    if (glm::dot(d, d) > 1.f || feet.y < centre.y - kStandTolerance) return std::nullopt;
    return centre.y;
}

void Island::Update() {
    const GameManager* gm = GameManager::instance;
    const int land = gm ? gm->curLevelData.landId : 0;
    if (land != shownLand_) ShowLand(land);
}

void Island::ShowLand(int land) {
    shownLand_ = land;
    if (top) top->sharedMaterial = LandMaterial(land);
}
