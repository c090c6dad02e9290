#include "game/feedback/ShieldFlash.h"

#include <algorithm>
#include <map>
#include <tuple>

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
    End();
    seconds_ = seconds;
    age_ = 0.f;
    for (engine::MeshRenderer* r : shield.GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::MaterialPtr original = r->sharedMaterial;
        auto flash = std::make_shared<engine::Material>(original ? *original : engine::Material{});
        Brighten(*flash, original ? *original : engine::Material{}, 1.f);
        r->sharedMaterial = flash;
        lit_.push_back({r, std::move(original), std::move(flash)});
    }
}

void ShieldFlash::Advance(float unscaledDt) {
    if (lit_.empty()) return;
    age_ += unscaledDt;
    if (age_ >= seconds_) {
        End();
        return;
    }
    const float left = 1.f - age_ / seconds_;
    for (Lit& l : lit_) Brighten(*l.flash, l.original ? *l.original : engine::Material{}, left * left);
}

void ShieldFlash::End() {
    for (Lit& l : lit_)
        if (l.renderer && l.renderer->sharedMaterial == l.flash) l.renderer->sharedMaterial = l.original;
    lit_.clear();
}

std::pair<engine::Vec4, engine::Vec4> ShieldFlash::Colours(const engine::Node& shield) {
    // Area by vertex colour over every triangle (not the material's, which a flash may be brightening).
    std::map<std::tuple<float, float, float>, float> area;
    for (const engine::MeshRenderer* r : shield.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh) continue;
        const auto& v = r->mesh->vertices;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const engine::Vec4 c = v[i].color;
            area[{c.x, c.y, c.z}] +=
                glm::length(glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position));
        }
    }
    std::vector<std::pair<float, engine::Vec4>> ranked;
    for (const auto& [rgb, a] : area)
        ranked.push_back({a, {std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb), 1.f}});
    std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    const engine::Vec4 first = ranked.empty() ? engine::Vec4(1.f) : ranked[0].second;
    const engine::Vec4 second = ranked.size() > 1 ? ranked[1].second : first;
    return {first, second};
}
