/*
 * Registers a template for each shield record and builds the shield when a template is used. A
 * record's position, wrapped by ShieldLook, selects its look. LookOfCopy goes the other way, from
 * a copy's name back to that position, so it agrees with the templates only while the loaded game
 * data keeps the order they were registered in.
 */
#include "game/content/ShieldBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Character.h"
#include "game/content/MeshKit.h"
#include "game/content/ShieldLook.h"
#include "game/content/ShieldParts.h"
#include "game/core/G.h"
#include "game/data/Shields.h"

namespace {

constexpr float kMass = 2.f;
constexpr float kBounciness = 0.5f;   // a blocked arrow springs back off it
constexpr float kSpinSeconds = 0.4f;  // one turn in flight

std::shared_ptr<const engine::AnimationClip> SpinClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("spin", kSpinSeconds);
        // Five keys, 0.1 seconds apart, go from 0 to -360 in quarter turns. The first and last are
        // the same orientation, so the keys between them are what give the turn its direction. The
        // track name must match the "Model" node made in Build.
        for (int i = 0; i <= 4; ++i) c->AddEulerKey("Model", kSpinSeconds * i / 4.f, {0.f, 0.f, -90.f * i});
        return c;
    }();
    return clip;
}

}  // namespace

std::string ShieldBuilder::LookName(int look) { return ShieldLook::At(look).name; }

const ShieldLook& ShieldBuilder::LookOfCopy(const std::string& copyName) {
    const std::string_view clone = "(Clone)";
    const std::string name =
        copyName.ends_with(clone) ? copyName.substr(0, copyName.size() - clone.size()) : copyName;
    const std::vector<Shields>& shields = G::dc.gd.shields;
    // The position decides the look, not the number in the name, and the first match wins.
    for (size_t i = 0; i < shields.size(); ++i)
        if (shields[i].name == name) return ShieldLook::At(static_cast<int>(i));
    return ShieldLook::At(0);
}

void ShieldBuilder::RegisterTemplates(engine::World& world, const std::vector<Shields>& shields) {
    bool hasFirst = false;
    for (size_t i = 0; i < shields.size(); ++i) {
        const int look = ShieldLook::Wrap(static_cast<int>(i));
        // The lambda keeps only the look number, so the template does not depend on the record
        // list staying alive.
        world.templates().Register(Character::kShieldTemplates + shields[i].name,
                                   [look](engine::Node& root) { Build(root, look); });
        hasFirst = hasFirst || shields[i].name == "1";
    }
    // Added only when the data lacks a "1", so it never competes with a record's own template.
    if (!hasFirst)
        world.templates().Register(std::string(Character::kShieldTemplates) + "1",
                                   [](engine::Node& root) { Build(root, 0); });
}

void ShieldBuilder::Build(engine::Node& root, int look) {
    const ShieldLook& k = ShieldLook::At(look);
    root.tag = G::TAG_SHIELD;
    auto* body = root.AddComponent<engine::Rigidbody>(kMass);
    body->isKinematic = true;  // the hand carries it; it falls when he lets go
    auto* collider = root.AddComponent<engine::BoxCollider>(k.collider, k.colliderCentre);
    collider->bounciness = kBounciness;
    auto* spin = root.AddComponent<engine::ClipPlayer>();
    spin->AddClip(SpinClip());
    spin->wrapMode = engine::ClipWrapMode::Loop;
    // The mesh sits on a child so that the spin turns the model alone, while the body and collider
    // stay on the root.
    engine::Node* model = root.world().CreateNode("Model", &root);
    // Meshes are cached by look name, so two looks with the same name would share one mesh.
    meshkit::Draw(*model,
                  meshkit::Cached(std::string("Shield/") + k.name, [&] { return shieldparts::Shield(k).Merge(); }));
}
