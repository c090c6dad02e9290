#pragma once
// The soft shadow under a figure's feet (its node), on the island the figure stands over: it follows the
// figure from island to island and is gone over the gaps between them.
#include <vector>

#include "engine/render/BlobShadow.h"

class Island;

class FigureShadow : public engine::BlobShadow {
public:
    /// Finds the scene's islands (built with the scene, before any figure) and lays the shadow at once.
    void Awake() override;
    /// Puts the shadow on the top face below the feet, or out of sight when there is none.
    void Update() override;

private:
    std::vector<engine::Ref<Island>> islands_;
};
