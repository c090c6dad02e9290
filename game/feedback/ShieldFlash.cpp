/*
 * Swaps each renderer's material for a brightened copy of its own, fades the copies and swaps the
 * originals back. The list of lit renderers is the whole state: empty means no flash is running.
 */
#include "game/feedback/ShieldFlash.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kBrightest = 2.4f;  // times the material's colour at the strike

void Brighten(engine::Material& flash, const engine::Material& original, float amount) {
    const float k = 1.f + (kBrightest - 1.f) * amount;
    flash.color = {original.color.x * k, original.color.y * k, original.color.z * k, original.color.w};
}

}  // namespace

void ShieldFlash::Start(engine::Node& shield, float seconds) {
    // Without this, a second block during a flash would take the brightened copy for the original
    // and leave the shield bright.
    End();
    seconds_ = seconds;
    age_ = 0.f;
    shield.ForEachComponentInChildren<engine::MeshRenderer>([this](engine::MeshRenderer* r) {
        engine::MaterialPtr original = r->sharedMaterial;
        // Made on every block: in reused storage (engine/scene/BlockPool.h).
        auto flash = std::allocate_shared<engine::Material>(engine::PoolAllocator<engine::Material>(),
                                                            original ? *original : engine::Material{});
        Brighten(*flash, original ? *original : engine::Material{}, 1.f);
        r->sharedMaterial = flash;
        lit_.push_back({r, std::move(original), std::move(flash)});
    });
}

void ShieldFlash::Advance(float unscaledDt) {
    if (lit_.empty()) return;
    age_ += unscaledDt;
    // Leaving here also keeps a duration of zero from reaching the division below.
    if (age_ >= seconds_) {
        End();
        return;
    }
    const float left = 1.f - age_ / seconds_;
    // Worked out from the original each time, so brightness never builds up: halfway, 0.5 squared
    // gives 1 + 1.4 * 0.25 = 1.35 times the colour.
    for (Lit& l : lit_) Brighten(*l.flash, l.original ? *l.original : engine::Material{}, left * left);
}

void ShieldFlash::End() {
    for (Lit& l : lit_)
        if (l.renderer && l.renderer->sharedMaterial == l.flash) l.renderer->sharedMaterial = l.original;
    lit_.clear();
}
