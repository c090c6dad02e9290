/*
 * Describes the projectiles and splashes as small tables and part lists, and registers one builder
 * function per template name with the world. When a template is built, its function receives a
 * bare root node and adds the model, collider, effects and, for the projectiles that really fly at
 * the warrior, the body and the gameplay component. Models go through a cache keyed by text, and
 * the streak, quiver and crackle are function statics, so copies share them. The name lists handed
 * to the spawner and the registered names come from the same functions and tables, which keeps
 * them in step. BuildSplashes creates its models by name, so registration has to come first.
 */
#include "game/content/ProjectileBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Arrow.h"
#include "game/combat/Fruit.h"
#include "game/combat/Lizi.h"
#include "game/content/GlowSprite.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/content/SpeedStreak.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using engine::ui::Rgb;
using meshkit::PartList;
using meshkit::Shape;
namespace pal = palette;

// [SECTION] looks

// Arrows: the root is the tip; the arrow lies along +x behind it and flies towards -x. Drawn thick and light,
// with a dark rim round the silhouette, so that it reads at a glance against the pale sky of a phone screen.
constexpr float kArrowLength = 0.95f;
constexpr float kArrowMass = 0.1f;
// Full width, not a radius; the outline's width is added to it twice, once for each side.
constexpr float kShaftWidth = 0.07f;
constexpr float kRim = 0.022f;  // the outline's width on every side
const Vec4 kShaft = Rgb(0xE6C79C);
const Vec4 kHead = Rgb(0xB8C2CE);
const Vec4 kFletchWhite = Rgb(0xF7F4EC), kFletchRed = Rgb(0xD64545);
const Vec4 kRimColor = Rgb(0x2A3B55);
const Vec4 kFireShaft = Rgb(0xFF9A3C), kFireHead = Rgb(0xFF5A14), kFireRim = Rgb(0x7A2E0E);
const Vec4 kGlow = Rgb(0xFF7A1A, 0.5f), kGlowCore = Rgb(0xFFD23F, 0.5f);
const Vec4 kFlameA = Rgb(0xFFD23F), kFlameB = Rgb(0xFF5A14);
const Vec4 kSparkA = Rgb(0xFFF4B0), kSparkB = Rgb(0xFFC83D);
const Vec4 kTrail = Rgb(0xFFFFFF, 0.7f);
const Vec4 kStreak = Rgb(0xFFFFFF, 0.65f), kFireStreak = Rgb(0xFFC470, 0.75f);

struct FruitLook {
    const char* path;
    // Also selects the shapes in FruitParts and FruitShell, so a row with a new type needs a case
    // in both.
    G::FruitType type;  // its sound and its splash
    float radius;
    Vec4 juice;
    Vec4 rim;  // its outline, a dark shade of its skin
};
// The row order is the index order of both fruit template lists, so one index means the same fruit
// in the foreground and in the volleys. The registered builders keep references to these rows,
// which is why the table must live as long as the program.
const FruitLook kFruits[] = {
    {"Projectiles/Watermelon", G::FruitType::Green, 0.32f, Rgb(0xFF4F5E), Rgb(0x1A4A22)},
    {"Projectiles/Tomato", G::FruitType::Red, 0.24f, Rgb(0xE53935), Rgb(0x6E1616)},
    {"Projectiles/Grape", G::FruitType::Purple, 0.26f, Rgb(0x8E44AD), Rgb(0x3A1850)},
    {"Projectiles/Orange", G::FruitType::Defualt, 0.24f, Rgb(0xFFB347), Rgb(0x7A3C00)},
};
constexpr float kFruitMass = 0.3f;
constexpr float kFruitSpin = 300.f;  // degrees per second

struct SplashLook {
    const char* name;
    Vec4 a, b;
};
const SplashLook kSplashes[] = {
    {"fx_green", Rgb(0x7ED957), Rgb(0xFF4F5E)},  // watermelon: rind and flesh
    {"fx_purple", Rgb(0x8E44AD), Rgb(0xC39BD3)},
    {"fx_red", Rgb(0xE53935), Rgb(0xFF8A80)},
};
constexpr float kSplashRadius = 0.9f;  // about the shield's sweep round his aim point

// [SECTION] models

// Both the arrow and its outline: `rim` makes every shape that much larger on every side.
PartList ShaftParts(bool fire, float rim = 0.f, Vec4 rimColor = Vec4(0.f)) {
    PartList p;
    // A rim of zero asks for the model itself; a positive one turns every shape into the single
    // rim colour.
    const bool outline = rim > 0.f;
    const Vec4 shaft = outline ? rimColor : fire ? kFireShaft : kShaft;
    const Vec4 head = outline ? rimColor : fire ? kFireHead : kHead;
    // Sizes are full widths, so the rim counts twice: with kRim the shaft grows from 0.07 to 0.07
    // + 2 * 0.022 = 0.114.
    const float w = kShaftWidth + 2.f * rim, headWidth = 0.16f + 2.f * rim;
    // The quarter turn about z lays the shapes' long axis along x. The shaft is centred at 0.54
    // and 0.8 long, so it runs from 0.14 to 0.94. The rim's cone is three rims longer and shifted
    // half a rim towards -x, which gives it two extra rims at the sharp apex and one at the base.
    p.Add(Shape::Cylinder, {0.54f, 0.f, 0.f}, {w, 0.8f + 2.f * rim, w}, shaft, {0.f, 0.f, 90.f})
        .Add(Shape::Cone, {0.09f - 0.5f * rim, 0.f, 0.f}, {headWidth, 0.2f + 3.f * rim, headWidth}, head,
             {0.f, 0.f, 90.f});  // apex at -x
    return p;
}

PartList FletchingParts(float rim = 0.f, Vec4 rimColor = Vec4(0.f)) {
    PartList p;
    // Each box passes through the shaft, so turns of 0, 60 and 120 degrees cover the full circle.
    // The first is red, which gives two red feathers and four white ones. They span x from 0.73 to
    // 0.95, ending at the arrow's full length.
    for (int i = 0; i < 3; ++i) {  // three vanes crossing at the shaft: six feathers
        const Vec4 colour = rim > 0.f ? rimColor : i == 0 ? kFletchRed : kFletchWhite;
        p.Add(Shape::Box, {0.84f, 0.f, 0.f}, {0.22f + 2.f * rim, 0.01f + 2.f * rim, 0.18f + 2.f * rim}, colour,
              {i * 60.f, 0.f, 0.f});
    }
    return p;
}

engine::MeshPtr ArrowModel(bool fire) {
    const Vec4 rim = fire ? kFireRim : kRimColor;
    // Model and outline come from the same part functions, so a change to a shape reaches its rim
    // as well.
    return meshkit::Outlined(ShaftParts(fire).Append(FletchingParts()),
                             ShaftParts(fire, kRim, rim).Append(FletchingParts(kRim, rim)));
}

// The streak's shape: a sliver one unit long along +x and one wide at x = 0, fading out towards its point,
// seen from both sides. SpeedStreak stretches it to the flight's speed; its node's y scale sets its width.
engine::MeshPtr StreakMesh() {
    static const engine::MeshPtr mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        const Vec3 a{0.f, -0.5f, 0.f}, b{0.f, 0.5f, 0.f}, c{1.f, 0.f, 0.f};
        for (float side : {-1.f, 1.f}) m->AddTriangle(a, b, c, {0.3f, 0.f, side}, Vec4(1.f));
        // Opacity falls from 1 at the wide end (x = 0) to 0 at the point (x = 1). This relies on
        // the mesh being exactly one unit long; a longer one would go negative.
        for (engine::MeshVertex& v : m->vertices) v.color.w = 1.f - v.position.x;
        return engine::MeshPtr(m);
    }();
    return mesh;
}

const engine::MaterialPtr& StreakMaterial(bool fire) {
    static const auto make = [](Vec4 color) {
        engine::MaterialPtr m = meshkit::Unlit(color);
        m->transparent = true;
        return m;
    };
    // Both materials are made on the first call, whichever is asked for, and are then shared by
    // all streaks. Changing one at run time would change every streak of its kind.
    static const engine::MaterialPtr plain = make(kStreak), warm = make(kFireStreak);
    return fire ? warm : plain;
}

void Streak(engine::Node& parent, bool fire, float width) {
    engine::Node* node = parent.world().CreateNode("Streak", &parent);
    // The mesh is one unit wide, so the y scale is the width itself: a tomato of radius 0.24 gets
    // 1.2 * 0.24 = 0.288.
    node->localScale = {1.f, width, 1.f};
    meshkit::Draw(*node, StreakMesh(), StreakMaterial(fire));
    node->AddComponent<SpeedStreak>();
}

// A single puff: the steady rate is zero and the whole count leaves in one burst at time 0. The
// particle limit equals the count, so the burst just fits. The system is returned so that the
// caller can adjust it.
engine::ParticleSystem* Sparks(engine::Node& node, Vec4 a, Vec4 b, int count) {
    auto* fx = node.AddComponent<engine::ParticleSystem>();
    fx->additiveBlending = true;
    fx->main.duration = 0.4f;
    fx->main.looping = false;
    fx->main.startLifetime = {0.18f, 0.35f};
    fx->main.startSpeed = {2.f, 4.f};
    fx->main.startSize = {0.05f, 0.09f};
    fx->main.startColor = {a, b};
    fx->main.gravityModifier = 0.6f;
    fx->main.maxParticles = count;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    fx->emission.rateOverTime = 0.f;
    fx->emission.bursts = {{0.f, count}};
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = 0.05f;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    return fx;
}

// The dots have no speed and no emission shape, and they live in world space, so they stay where
// they were dropped while the projectile moves on. At 45 a second and 0.22 seconds of life about
// 10 are alive at once, well below the limit of 24; raise the limit along with the rate or the
// lifetime.
engine::ParticleSystem* Trail(engine::Node& node, Vec4 color, float size, float rate) {
    auto* fx = node.AddComponent<engine::ParticleSystem>();
    fx->main.duration = 1.f;
    fx->main.looping = true;
    fx->main.startLifetime = 0.22f;
    fx->main.startSpeed = 0.f;
    fx->main.startSize = size;
    fx->main.startColor = color;
    fx->main.maxParticles = 24;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    fx->emission.rateOverTime = rate;
    fx->shape.enabled = false;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = engine::FloatCurve::Between(1.f, 0.2f);
    return fx;
}

// Serves both the burning head in flight and the fire arrow's hit effect. At 60 a second and at
// most 0.35 seconds of life about 21 flames are alive, under the limit of 30.
engine::ParticleSystem* Flames(engine::Node& node) {
    auto* fx = node.AddComponent<engine::ParticleSystem>();
    fx->additiveBlending = true;
    fx->main.duration = 1.f;
    fx->main.looping = true;
    fx->main.startLifetime = {0.2f, 0.35f};
    fx->main.startSpeed = {0.2f, 0.6f};
    fx->main.startSize = {0.1f, 0.18f};
    fx->main.startColor = {kFlameA, kFlameB};
    fx->main.gravityModifier = -0.25f;  // flames rise
    fx->main.maxParticles = 30;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    fx->emission.rateOverTime = 60.f;
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = 0.05f;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = engine::FloatCurve::Between(1.f, 0.3f);
    return fx;
}

// The arrow's quiver when it strikes: a few damped turns about its own y axis.
std::shared_ptr<const engine::AnimationClip> Quiver() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("gongjian", 0.5f);
        // Starts and ends at 0, so the model comes back to its rest pose. Seven values leave six
        // gaps of 1/12 second; with another number of values, both the loop bound and the divisor
        // below must change.
        const float swing[] = {0.f, 9.f, -7.f, 5.f, -3.f, 1.5f, 0.f};
        for (int i = 0; i < 7; ++i) c->AddEulerKey("", 0.5f * i / 6.f, {0.f, swing[i], 0.f});
        return c;
    }();
    return clip;
}

// The crackle of a burning arrow: a low roar of filtered noise with pops; it loops.
engine::AudioClipPtr Burning() {
    static const engine::AudioClipPtr clip = [] {
        constexpr float kSeconds = 1.2f;
        engine::synth::LowPass roar;
        float pop = 0.f;
        uint64_t n = 0;
        // The factor for one sample that lets a pop fall to 1/e of its height in 4 milliseconds,
        // whatever the sample rate.
        const float popDecay = std::exp(-1.f / (0.004f * engine::synth::kRate));
        // The filter, the pop's level and the sample counter are captured by value and carried
        // from one sample to the next, hence the mutable lambda. Samples therefore have to be
        // asked for in order.
        return engine::SynthesizeClip("fireBurning", kSeconds, [=](double t) mutable {
            const float x = engine::synth::Noise(31, n);
            // No pop may start in the last 0.03 seconds. That is 7.5 decay times, enough for a pop
            // to shrink to under a thousandth, so that none is cut off where the clip loops.
            if (t < kSeconds - 0.03 && engine::synth::Noise(32, n) > 0.9993f) pop = 0.5f + 0.5f * std::fabs(x);
            const float out = roar.Process(x, 700.f) * 0.5f + pop * engine::synth::Noise(33, n);
            pop *= popDecay;
            ++n;
            return out;
        });
    }();
    return clip;
}

void BuildArrow(engine::Node& root, bool fire) {
    engine::World& w = root.world();
    root.layer = ProjectileBuilder::kArrowLayer;
    auto* arrow = root.AddComponent<Arrow>();
    auto* body = root.AddComponent<engine::Rigidbody>(kArrowMass);
    body->useGravity = false;  // it flies straight until it strikes something
    // Centred half a length behind the root, so the box runs from the tip at x = 0 to the tail at
    // 0.95.
    root.AddComponent<engine::BoxCollider>(Vec3(kArrowLength, 0.06f, 0.06f), Vec3(kArrowLength * 0.5f, 0.f, 0.f));

    // Made before the other children so that it stays child 0.
    engine::Node* model = w.CreateNode("Body", &root);
    // Fire and plain arrows need separate keys, since the cache is asked by name and knows nothing
    // of the flag.
    meshkit::Draw(*model, meshkit::Cached(fire ? "Arrow/Fire" : "Arrow/Plain", [fire] { return ArrowModel(fire); }));
    auto* quiver = model->AddComponent<engine::ClipPlayer>();
    quiver->playAutomatically = false;
    quiver->AddClip(Quiver());
    arrow->body = model;

    engine::Node* hit = w.CreateNode("HitFx", &root);
    Sparks(*hit, kSparkA, kSparkB, 14);
    if (fire) {
        engine::Node* burn = w.CreateNode("Flames", hit);
        Flames(*burn);
        auto* crackle = hit->AddComponent<engine::AudioSource>();
        crackle->clip = Burning();
        crackle->loop = true;
        crackle->volume = 0.6f;
        crackle->SetEnabled(false);  // switched on by a block, when sound is on
    }
    // Hidden only after its contents are in place. Sparks, flames and crackle all hang on this
    // node, so activating it brings up the whole effect, except the sound, which has its own
    // switch.
    hit->SetActive(false);
    arrow->hitFx = hit;

    engine::Node* trail = w.CreateNode("Trail", &root);
    // Sits at the tail, so that the dots and the streak start behind the arrow rather than at its
    // tip.
    trail->localPosition = {kArrowLength, 0.f, 0.f};
    Trail(*trail, kTrail, 0.1f, 45.f);
    Streak(*trail, fire, fire ? 0.16f : 0.1f);
    if (fire) {  // the head burns: an orange halo round a hot core, and flames streaming off it
        engine::Node* glow = w.CreateNode("Glow", trail);
        // Relative to the trail node at the tail: 0.95 - 0.95 + 0.08 puts the glow 0.08 behind the
        // tip. As a child of the trail it is also reached through FxParent.
        glow->localPosition = {-kArrowLength + 0.08f, 0.f, 0.f};
        auto* halo = glow->AddComponent<GlowSprite>();
        halo->color = kGlow;
        halo->size = 0.7f;
        engine::Node* core = w.CreateNode("Core", glow);
        auto* heat = core->AddComponent<GlowSprite>();
        heat->color = kGlowCore;
        heat->size = 0.3f;
        heat->addsLight = true;
        engine::Node* flame = w.CreateNode("Flames", glow);
        Flames(*flame);
    }
    arrow->FxParent = trail;
}

// [SECTION] fruit

// The grapes of a bunch: where each berry sits (times the fruit's radius) and its radius.
const Vec3 kBerries[] = {{0.f, 0.55f, 0.f},       {-0.55f, 0.45f, 0.2f}, {0.55f, 0.45f, -0.2f}, {0.f, 0.4f, 0.55f},
                         {-0.3f, 0.f, -0.3f},     {0.3f, 0.f, 0.3f},     {0.35f, -0.05f, -0.35f},
                         {-0.2f, -0.5f, 0.15f},   {0.2f, -0.5f, -0.1f},  {0.f, -0.9f, 0.f}};
// A multiple of the fruit's radius too: for the grapes' 0.26 a berry has a radius of about 0.094.
constexpr float kBerry = 0.36f;

// Positions and sizes are all multiples of r, so one radius in the table scales the whole fruit.
PartList FruitParts(G::FruitType type, float r) {
    PartList p;
    const Vec4 leaf = Rgb(0x4CAF50), stem = Rgb(0x6B4426);
    switch (type) {
        case G::FruitType::Green:  // a striped watermelon
            p.Add(Shape::Sphere, Vec3(0.f), {2.f * r, 1.8f * r, 1.8f * r}, Rgb(0x6BCB4A));
            // Six flat ellipsoids turned about x in steps of 30 degrees; each shows on two
            // opposite sides, so half a circle is enough for twelve stripes. They are slightly
            // larger than the body (1.84 against 1.8), or they would vanish inside it.
            for (int i = 0; i < 6; ++i)
                p.Add(Shape::Sphere, Vec3(0.f), {2.02f * r, 0.22f * r, 1.84f * r}, Rgb(0x1E6B2E), {i * 30.f, 0.f, 0.f});
            break;
        case G::FruitType::Red:  // a tomato with its green star
            p.Add(Shape::Sphere, Vec3(0.f), {2.f * r, 1.7f * r, 2.f * r}, Rgb(0xE53935));
            // Five bars crossing at the centre, 36 degrees apart, give ten tips. They lie at 0.85
            // r, exactly the top of a body 1.7 r high.
            for (int i = 0; i < 5; ++i)
                p.Add(Shape::Box, {0.f, 0.85f * r, 0.f}, {0.4f * r, 0.05f * r, 0.12f * r}, leaf, {0.f, i * 36.f, 0.f});
            p.Add(Shape::Cylinder, {0.f, 0.95f * r, 0.f}, {0.1f * r, 0.3f * r, 0.1f * r}, stem);
            break;
        case G::FruitType::Purple:  // a bunch of grapes
            for (const Vec3& b : kBerries) p.Add(Shape::Sphere, b * r, Vec3(2.f * kBerry * r), Rgb(0x7D3C98));
            p.Add(Shape::Cylinder, {0.f, 1.f * r, 0.f}, {0.1f * r, 0.5f * r, 0.1f * r}, stem)
                .Add(Shape::Box, {0.25f * r, 1.05f * r, 0.f}, {0.6f * r, 0.05f * r, 0.35f * r}, leaf, {0.f, 0.f, 20.f});
            break;
        case G::FruitType::Defualt:  // an orange with a leaf
            p.Add(Shape::Sphere, Vec3(0.f), Vec3(2.f * r), Rgb(0xFF9F1C))
                .Add(Shape::Cylinder, {0.f, 0.98f * r, 0.f}, {0.1f * r, 0.2f * r, 0.1f * r}, stem)
                .Add(Shape::Box, {0.22f * r, 1.02f * r, 0.f}, {0.5f * r, 0.05f * r, 0.3f * r}, leaf, {0.f, 0.f, 18.f});
            break;
    }
    return p;
}

// The fruit's outline: its body's shapes, `rim` larger on every side, in a dark shade of its own colour.
PartList FruitShell(G::FruitType type, float r, float rim, Vec4 colour) {
    PartList p;
    // The sizes are diameters, so the rim is added twice: an orange 0.48 across gets a shell of
    // 0.48 + 0.044 = 0.524. Stems and leaves have no shell and stay without an outline.
    const Vec3 grow(2.f * rim);
    switch (type) {
        case G::FruitType::Green:
            // Uses the stripes' larger measures, 2.02 and 1.84, not the body's; measured from the
            // body, the rim would be thinner over the stripes.
            p.Add(Shape::Sphere, Vec3(0.f), Vec3(2.02f * r, 1.84f * r, 1.84f * r) + grow, colour);
            break;
        case G::FruitType::Red:
            p.Add(Shape::Sphere, Vec3(0.f), Vec3(2.f * r, 1.7f * r, 2.f * r) + grow, colour);
            break;
        case G::FruitType::Purple:
            for (const Vec3& b : kBerries) p.Add(Shape::Sphere, b * r, Vec3(2.f * kBerry * r) + grow, colour);
            break;
        case G::FruitType::Defualt:
            p.Add(Shape::Sphere, Vec3(0.f), Vec3(2.f * r) + grow, colour);
            break;
    }
    return p;
}

void BuildFruit(engine::Node& root, const FruitLook& look) {
    engine::World& w = root.world();
    root.layer = ProjectileBuilder::kArrowLayer;
    engine::Node* model = w.CreateNode("Body", &root);
    // The suffix keeps this model apart from the volley fruit, which caches its version without a
    // rim under the bare path.
    meshkit::Draw(*model, meshkit::Cached(std::string(look.path) + "/Outlined", [&] {
                      return meshkit::Outlined(FruitParts(look.type, look.radius),
                                               FruitShell(look.type, look.radius, kRim, look.rim));
                  }));
    auto* body = root.AddComponent<engine::Rigidbody>(kFruitMass);
    body->useGravity = false;
    root.AddComponent<engine::SphereCollider>(look.radius);

    engine::Node* hit = w.CreateNode("HitFx", &root);
    // Scaling the juice by 0.8 darkens it but scales its opacity too; adding 0.2 brings an opacity
    // of 1 back to 0.8 + 0.2 = 1. Additive blending is turned off because it can only brighten
    // what lies behind, and a dark juice would be lost.
    Sparks(*hit, look.juice, look.juice * 0.8f + Vec4(0.f, 0.f, 0.f, 0.2f), 18)->additiveBlending = false;
    hit->SetActive(false);
    // Left at the root, the fruit's centre, as a spinning fruit has no tail end to trail from.
    engine::Node* trail = w.CreateNode("Trail", &root);
    Trail(*trail, Vec4(1.f, 1.f, 1.f, 0.45f), 0.16f, 30.f);
    Streak(*trail, false, 1.2f * look.radius);

    auto* fruit = root.AddComponent<Fruit>();
    fruit->body = model;
    fruit->hitFx = hit;
    fruit->FxParent = trail;
    fruit->fruitType = look.type;
    fruit->growingType = look.type;
    fruit->rotateSpeed = kFruitSpin;
}

// [SECTION] the background volleys' projectiles: looks only, and a collider the spawner switches off

constexpr float kVolleyScale = 0.8f;  // far away by the squad: a little smaller reads as distance

void BuildBackgroundArrow(engine::Node& root) {
    engine::World& w = root.world();
    root.layer = ProjectileBuilder::kArrowLayer;
    // Nocked pointing up while it waits to fly (its flight turns it about z each frame, to about -90).
    root.SetLocalEulerAngles({0.f, 0.f, -90.f});
    root.AddComponent<engine::BoxCollider>(Vec3(kArrowLength, 0.06f, 0.06f), Vec3(kArrowLength * 0.5f, 0.f, 0.f));
    engine::Node* model = w.CreateNode("Body", &root);  // child 0: the renderers the flight fades
    // The scale is on the model, not on the root, so the fletching below it shrinks as well while
    // the root keeps scale 1. A volley fruit has no child model and scales its root instead.
    model->localScale = Vec3(kVolleyScale);
    meshkit::Draw(*model, meshkit::Cached("Arrow/Shaft", [] { return ShaftParts(false).Merge(); }));
    engine::Node* fletching = w.CreateNode("Fletching", model);
    meshkit::Draw(*fletching, meshkit::Cached("Arrow/Fletching", [] { return FletchingParts().Merge(); }));
}

void BuildBackgroundFruit(engine::Node& root, const FruitLook& look) {
    root.layer = ProjectileBuilder::kArrowLayer;
    root.localScale = Vec3(kVolleyScale);
    meshkit::Draw(root, meshkit::Cached(look.path, [&] { return FruitParts(look.type, look.radius).Merge(); }));
    root.AddComponent<engine::SphereCollider>(look.radius);
}

std::string BackgroundPath(const FruitLook& look) {
    const std::string path = look.path;  // "Projectiles/Watermelon" -> "Projectiles/BackgroundWatermelon"
    // One past the slash, so the first part keeps it. A path without a slash gives npos + 1, which
    // wraps to 0, and the whole name simply gets the prefix.
    const size_t slash = path.find('/') + 1;
    return path.substr(0, slash) + "Background" + path.substr(slash);
}

// [SECTION] splashes

void BuildSplash(engine::Node& root, const SplashLook& look) {
    auto* fx = root.AddComponent<engine::ParticleSystem>();
    fx->main.duration = 1.f;
    fx->main.looping = false;
    fx->main.startLifetime = {0.6f, 1.f};
    fx->main.startSpeed = {1.2f, 2.6f};
    fx->main.startSize = {0.08f, 0.16f};
    fx->main.startColor = {look.a, look.b};
    fx->main.gravityModifier = 0.8f;
    fx->main.maxParticles = 48;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    fx->emission.rateOverTime = 0.f;
    // All 48 drops leave at once, as many as the limit allows, and the longest life of 1 second
    // matches the system's duration.
    fx->emission.bursts = {{0.f, 48}};
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = kSplashRadius;
    fx->shape.emitFromShell = true;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    root.AddComponent<Lizi>();
    root.SetActive(false);  // shown as a copy; the model itself stays hidden
}

}  // namespace

const std::vector<std::string>& ProjectileBuilder::ArrowTemplates() {
    // The order is a contract: RegisterTemplates picks the plain and the fire builder by these
    // positions.
    static const std::vector<std::string> paths{"Projectiles/Arrow", "Projectiles/FireArrow"};
    return paths;
}

const std::vector<std::string>& ProjectileBuilder::FruitTemplates() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const FruitLook& f : kFruits) out.emplace_back(f.path);
        return out;
    }();
    return paths;
}

const std::string& ProjectileBuilder::BackgroundArrowTemplate() {
    static const std::string path = "Projectiles/BackgroundArrow";
    return path;
}

const std::vector<std::string>& ProjectileBuilder::BackgroundFruitTemplates() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        // Goes through the same function as the registration, so the names cannot drift apart.
        for (const FruitLook& f : kFruits) out.push_back(BackgroundPath(f));
        return out;
    }();
    return paths;
}

void ProjectileBuilder::RegisterTemplates(engine::World& world) {
    auto& t = world.templates();
    t.Register(ArrowTemplates()[0], [](engine::Node& root) { BuildArrow(root, false); });
    t.Register(ArrowTemplates()[1], [](engine::Node& root) { BuildArrow(root, true); });
    // Capturing by reference is sound because f refers to an element of the static table, not to a
    // loop copy; a builder may run long after this loop has ended.
    for (const FruitLook& f : kFruits) t.Register(f.path, [&f](engine::Node& root) { BuildFruit(root, f); });
    t.Register(BackgroundArrowTemplate(), [](engine::Node& root) { BuildBackgroundArrow(root); });
    for (const FruitLook& f : kFruits)
        t.Register(BackgroundPath(f), [&f](engine::Node& root) { BuildBackgroundFruit(root, f); });
    for (const SplashLook& s : kSplashes)
        t.Register(std::string(Projectile::kSplashTemplates) + s.name,
                   [&s](engine::Node& root) { BuildSplash(root, s); });
}

engine::Node* ProjectileBuilder::BuildSplashes(engine::World& world, const engine::Vec3& at) {
    engine::Node* texiao = world.CreateNode("texiao");
    texiao->SetPosition(at);
    // Each model is created from its registered template, which leaves it inactive. If none is
    // created that splash is skipped and the rest still follow. The rename swaps the template's
    // path for the short name.
    for (const SplashLook& s : kSplashes)
        if (engine::Node* model = world.Instantiate(std::string(Projectile::kSplashTemplates) + s.name, texiao))
            model->name = s.name;
    return texiao;
}
