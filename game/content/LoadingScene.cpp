#include "game/content/LoadingScene.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilders.h"
#include "game/content/AudioBuilder.h"
#include "game/content/SceneryBuilder.h"
#include "game/content/StageLayout.h"
#include "game/content/UiKit.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/G.h"
#include "game/core/Loading.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using uikit::LabelStyle;
using uikit::Placement;

// [SECTION] looks: the screen on the 1080 x 1920 reference, the character and the transition in scene units
const Placement kLogo = Placement::At({0.5f, 1.f}, {0.f, -170.f}, {900.f, 450.f});
const Placement kTapToPlay = Placement::At({0.5f, 0.f}, {0.f, 90.f}, {1000.f, 150.f});
constexpr float kTapToPlaySize = 104.f;
const Vec3 kPlayerAngles{0.f, 180.f, 0.f};   // facing the player
constexpr float kTransitionDistance = 0.6f;  // before the camera, inside its view
const Vec2 kTransitionSize{0.5f, 0.6f};      // the view at that distance, for windows up to 5:6
const Vec2 kTransitionTiles{2.f, 2.4f};

// The warrior breathing on his island, and his take-off: a crouch, a leap, and up and away into the sky
// turning round twice.
std::shared_ptr<engine::AnimationClip> IdleClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Idle", 2.f);
    clip->AddPositionKey("Character", 0.f, Vec3(0.f))
        .AddPositionKey("Character", 1.f, {0.f, 0.06f, 0.f})
        .AddPositionKey("Character", 2.f, Vec3(0.f))
        .AddEulerKey("Character", 0.f, {0.f, -6.f, 0.f})
        .AddEulerKey("Character", 1.f, {0.f, 6.f, 0.f})
        .AddEulerKey("Character", 2.f, {0.f, -6.f, 0.f});
    return clip;
}

std::shared_ptr<engine::AnimationClip> FlyClip() {
    constexpr float kLeap = 0.5f, kQuarterTurn = 0.14f;
    constexpr int kQuarters = 8;
    const float end = kLeap + kQuarters * kQuarterTurn;
    auto clip = std::make_shared<engine::AnimationClip>(G::ANIMATION_FLY, end);
    clip->AddPositionKey("Character", 0.f, Vec3(0.f))
        .AddPositionKey("Character", 0.25f, {0.f, -0.16f, 0.f})
        .AddPositionKey("Character", kLeap, {0.f, 1.4f, 0.3f})
        .AddPositionKey("Character", end, {0.f, 15.f, 7.f})
        .AddScaleKey("Character", 0.f, Vec3(1.f))
        .AddScaleKey("Character", 0.25f, {1.08f, 0.86f, 1.08f})
        .AddScaleKey("Character", kLeap, Vec3(1.f));
    clip->AddEulerKey("Character", 0.f, Vec3(0.f)).AddEulerKey("Character", kLeap, {-12.f, 0.f, 0.f});
    for (int q = 1; q <= kQuarters; ++q)  // quarter turns, so that the turn is not taken the short way
        clip->AddEulerKey("Character", kLeap + q * kQuarterTurn, {-12.f, 90.f * float(q), 0.f});
    return clip;
}

const engine::ControllerRef& PlayerController() {
    static const engine::ControllerRef controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger(G::ANIMATION_FLY);
        const int base = c->AddLayer("Base");
        c->AddState(base, G::ANIMATION_IDLE, IdleClip());
        c->AddState(base, G::ANIMATION_FLY, FlyClip(), 1.f, false);
        c->AddTransition(base, G::ANIMATION_IDLE, G::ANIMATION_FLY).IfTrigger(G::ANIMATION_FLY).Blend(0.1f);
        return engine::ControllerRef(c);
    }();
    return controller;
}

engine::Animator* BuildPlayer(engine::World& w) {
    engine::Node* player = w.CreateNode("Player");
    player->SetPosition(stage::Layout().warriorFeet);
    player->SetEulerAngles(kPlayerAngles);
    // He wears the outfit the player wears (a tampered index falls back to the default look).
    const int worn = Prefs::Get(StoredKeys::OutfitIndex);
    WarriorBuilder::BuildOutfit(*w.CreateNode("Character", player),
                                worn >= 0 && worn < WarriorBuilder::kLooks ? worn : 0);
    auto* animator = player->AddComponent<engine::Animator>();
    animator->SetController(PlayerController());
    return animator;
}

// A quad facing the camera, its texture repeated (the renderer samples material textures with wrapping).
engine::MeshPtr TransitionQuad() {
    static const engine::MeshPtr quad = [] {
        auto m = std::make_shared<engine::Mesh>();
        const Vec2 h = 0.5f * kTransitionSize;
        m->AddQuad({-h.x, -h.y, 0.f}, {h.x, -h.y, 0.f}, {h.x, h.y, 0.f}, {-h.x, h.y, 0.f}, Vec3(0.f, 0.f, 1.f),
                   Vec4(1.f));
        return engine::MeshPtr(m);
    }();
    return quad;
}

engine::MeshRenderer* BuildTransition(engine::World& w, engine::Node* camera) {
    engine::Node* node = w.CreateNode("Zhuanchang", camera);
    node->localPosition = {0.f, 0.f, kTransitionDistance};
    auto material = std::make_shared<engine::Material>();
    material->transparent = true;
    material->unlit = true;
    material->textureScale = kTransitionTiles;
    // The picture needs the renderer's textures: a world that is not drawn has none (and shows nothing).
    if (engine::Renderer* renderer = w.GetService<engine::Renderer>())
        material->texture = renderer->pictures().Load(w.resources(), LoadingScene::kTransitionPicture);
    auto* renderer = node->AddComponent<engine::MeshRenderer>(TransitionQuad(), material);
    renderer->drawOnTop = true;
    node->SetActive(false);
    return renderer;
}

void BuildScreen(engine::World& w, Loading* loading) {
    engine::Node* canvas = engine::ui::MakeCanvas(w, "Canvas");
    Picture* tap = uikit::Blocker(canvas, "TapArea", Placement::Fill(), Vec4(0.f));  // unseen, catches the tap
    tap->node().AddComponent<engine::ui::Button>()->onClick.AddListener([loading = engine::Ref<Loading>(loading)] {
        if (loading) loading->PlayLoadingAni();  // the screen and its component live on separate nodes
    });
    loading->logo = uikit::Decor(canvas, "Logo", kLogo, Vec4(1.f));
    loading->logo->preserveAspect = true;
    loading->logo->SetPicture(LoadingScene::kLogoPicture);
    loading->taptoplay =
        uikit::Text(canvas, "TapToPlay", L::_("TAP TO PLAY"), kTapToPlay, LabelStyle::OverScene(kTapToPlaySize));
    loading->mask = uikit::Decor(canvas, "Mask", Placement::Fill(), Vec4(0.f));
}

}  // namespace

void LoadingScene::Build(engine::World& world) {
    engine::Node* camera = SceneryBuilder::BuildCamera(world);
    AudioBuilder::Build(*world.CreateNode("AudioManager"));
    SceneryBuilder::Build(world);
    auto* loading = world.CreateNode("Loading")->AddComponent<Loading>();
    loading->playerAni = BuildPlayer(world);
    loading->zhuanchangRawImage = BuildTransition(world, camera);
    BuildScreen(world, loading);
}
