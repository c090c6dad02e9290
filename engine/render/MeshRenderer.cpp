#include "engine/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Material> Material::Make(Vec4 color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->transparent = color.w < 1.f;
    return m;
}

Material& MeshRenderer::material() {
    if (!instanced_) {
        // Each fading projectile has its own: made in reused storage (engine/scene/BlockPool.h).
        sharedMaterial =
            std::allocate_shared<Material>(PoolAllocator<Material>(), sharedMaterial ? *sharedMaterial : Material{});
        instanced_ = true;
    }
    return *sharedMaterial;
}

}  // namespace engine
