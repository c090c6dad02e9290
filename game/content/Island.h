#pragma once
// A floating rock island of the play scene: its flat top, whose colour follows the level's land (grass for
// land 0, sand for land 1), and the footprint the figures' shadows fall on. The node sits at the centre of
// the top face; the meshes are its children "Top" (land coloured) and "Rock" (earth sides and decorations).
// A bridge carries one too, without a top: it is ground the figures' shadows fall on.
#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}

class Island : public engine::Component {
public:
    engine::Vec2 radius{2.f};               ///< half extents of the top face along x and z (scene units)
    engine::Ref<engine::MeshRenderer> top;  ///< the land-coloured top face (scene; none on a bridge)

    /// The world height of the top face when `feet` stands over it and not below it, else nothing.
    std::optional<float> GroundBelow(const engine::Vec3& feet) const;
    /// The land whose colour the top shows (-1 before the first frame).
    int shownLand() const { return shownLand_; }

    /// Shows the top in the colour of `land` (0 grass, 1 sand; others as 0).
    void ShowLand(int land);
    /// Follows the current level's land.
    void Update() override;

private:
    int shownLand_ = -1;
};
