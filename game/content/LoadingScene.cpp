/*
 * Builds the loading scene's nodes and hands the Loading component the ones it works with. Build
 * makes the camera first, since the transition quad hangs under it, and the component before the
 * parts stored in it. Placement comes from the looks, which also supply the clips of the
 * character's controller. At run time one listener connects the screen to the component: a tap
 * calls PlayLoadingAni.
 */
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
#include "game/content/MeshKit.h"
#include "game/content/SceneryBuilder.h"
#include "game/content/StageLayout.h"
#include "game/content/UiKit.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/G.h"
#include "game/core/Loading.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/looks/Looks.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using uikit::LabelStyle;
using uikit::Placement;

// The look: the loading screen of assets/looks/screens.json and the clips of assets/looks/animations/loading.
const LoadingLook& Look() { return Looks::Get().screens.loading; }

// A name missing from the looks gives a null clip, so its state is still added, only without a
// clip.
engine::ClipRef Clip(const char* name) {
    const auto& clips = Looks::Get().animations.loading;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

// One controller serves every build until Looks::Generation() changes. The test of the pointer
// makes the first call build it even if the generation is still 0.
const engine::ControllerRef& PlayerController() {
    static engine::ControllerRef controller;
    static unsigned madeFrom = 0;
    if (controller && madeFrom == Looks::Generation()) return controller;
    madeFrom = Looks::Generation();  // made again when the looks change
    controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger(G::ANIMATION_FLY);
        const int base = c->AddLayer("Base");
        c->AddState(base, G::ANIMATION_IDLE, Clip(G::ANIMATION_IDLE));
        c->AddState(base, G::ANIMATION_FLY, Clip(G::ANIMATION_FLY), 1.f, false);
        // No transition leads back: once the trigger has fired, this controller has no way from
        // Fly to Idle.
        c->AddTransition(base, G::ANIMATION_IDLE, G::ANIMATION_FLY).IfTrigger(G::ANIMATION_FLY).Blend(0.1f);
        return engine::ControllerRef(c);
    }();
    return controller;
}

engine::Animator* BuildPlayer(engine::World& w) {
    engine::Node* player = w.CreateNode("Player");
    player->SetPosition(stage::Layout().warriorFeet);
    player->SetEulerAngles(Look().playerAngles);
    // He wears the outfit the player wears (a tampered index falls back to the default look).
    const int worn = Prefs::Get(StoredKeys::OutfitIndex);
    // Both ends are checked: -1 and kLooks each give look 0, while kLooks - 1 is the last index
    // kept.
    WarriorBuilder::BuildOutfit(*w.CreateNode("Character", player),
                                worn >= 0 && worn < WarriorBuilder::kLooks ? worn : 0);
    auto* animator = player->AddComponent<engine::Animator>();
    animator->SetController(PlayerController());
    return animator;
}

// A quad facing the camera, its texture repeated (the renderer samples material textures with wrapping).
engine::MeshPtr TransitionQuad() {
    const Vec2 size = Look().transitionSize;
    // The size is part of the key, so quads of different sizes never share a mesh: 2 by 3 gives
    // "Transition2.000000x3.000000".
    const std::string key = "Transition" + std::to_string(size.x) + "x" + std::to_string(size.y);
    return meshkit::Cached(key, [size] {
        auto m = std::make_shared<engine::Mesh>();
        const Vec2 h = 0.5f * size;
        // Half extents centre the quad on its node. The corners run counter-clockwise seen from
        // +z, in agreement with the normal.
        m->AddQuad({-h.x, -h.y, 0.f}, {h.x, -h.y, 0.f}, {h.x, h.y, 0.f}, {-h.x, h.y, 0.f}, Vec3(0.f, 0.f, 1.f),
                   Vec4(1.f));
        return engine::MeshPtr(m);
    });
}

// As a child of the camera the quad keeps its place in the view wherever the camera goes. It
// starts inactive, and the returned renderer is how Loading reaches it.
engine::MeshRenderer* BuildTransition(engine::World& w, engine::Node* camera) {
    engine::Node* node = w.CreateNode("Zhuanchang", camera);
    node->localPosition = {0.f, 0.f, Look().transitionDistance};
    auto material = std::make_shared<engine::Material>();
    material->transparent = true;
    material->unlit = true;
    material->textureScale = Look().transitionTiles;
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
    // The listener holds a Ref and tests it, so a tap after the component is gone does nothing.
    tap->node().AddComponent<engine::ui::Button>()->onClick.AddListener([loading = engine::Ref<Loading>(loading)] {
        if (loading) loading->PlayLoadingAni();  // the screen and its component live on separate nodes
    });
    loading->logo = uikit::Decor(canvas, "Logo", Look().logo, Vec4(1.f));
    loading->logo->preserveAspect = true;
    loading->logo->SetPicture(LoadingScene::kLogoPicture);
    loading->taptoplay = uikit::Text(canvas, "TapToPlay", L::_("TAP TO PLAY"), Look().tapToPlay,
                                     LabelStyle::OverScene(Look().tapToPlaySize));
    // Made last, so that it lies over the logo and the caption when it darkens.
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

std::vector<std::string> LoadingScene::PictureFiles(const std::filesystem::path& assets) {
    // As the resources find them: the folder, the path, ".png".
    std::vector<std::string> files;
    // The same order as Build, where BuildTransition runs before BuildScreen; keep the two in
    // step. With assets "res" the first entry is res/Loading/img_zhuanchang.png.
    for (const char* path : {kTransitionPicture, kLogoPicture})
        files.push_back((assets / (std::string(path) + ".png")).string());
    return files;
}
