#include "game/ui/ModelIcon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {

using engine::Vec3;

// Where models are built for their picture: far from everything the main camera sees. Models face +z, away
// from the scene's camera and its light; in the studio they are turned to face the icon camera, which looks
// along +z as the scene's camera does, so the sun lights their front.
const Vec3 kStudio{0.f, -2000.f, 0.f};
const Vec3 kTurned{0.f, 180.f, 0.f};
// The view: a little from the model's left and from above, so that its depth shows.
constexpr float kYaw = 20.f, kPitch = 10.f, kFieldOfView = 30.f;
constexpr float kMargin = 1.12f;  // room around the model's largest extent

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()}, max{-std::numeric_limits<float>::max()};
    bool empty() const { return min.x > max.x; }
    void Add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

Bounds MeshBounds(const engine::Node& root) {
    Bounds b;
    root.ForEachComponentInChildren<engine::MeshRenderer>([&b](engine::MeshRenderer* r) {
        if (!r->mesh || r->mesh->vertices.empty()) return;
        const engine::Mat4 m = r->node().localToWorld();
        const Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        for (int i = 0; i < 8; ++i)
            b.Add(Vec3(m * engine::Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.f)));
    });
    return b;
}

// A camera whose view holds the model's largest extent with a margin.
engine::Camera* Frame(engine::World& world, const Bounds& b) {
    const Vec3 centre = 0.5f * (b.min + b.max), extent = b.max - b.min;
    const float radius = std::max(0.5f * kMargin * std::max({extent.x, extent.y, extent.z}), 1e-3f);
    const float distance = radius / std::tan(0.5f * kFieldOfView * engine::kDeg2Rad) + 0.5f * extent.z;
    engine::Node* n = world.CreateNode("ModelIconCamera");
    n->SetEulerAngles({kPitch, kYaw, 0.f});  // x pitches down, y turns
    n->SetPosition(centre - distance * (n->rotation() * engine::Forward()));
    auto* camera = n->AddComponent<engine::Camera>();
    camera->SetEnabled(false);  // never the main camera
    camera->background = engine::CameraBackground::SolidColor;
    camera->clearColor = engine::Vec4(0.f);
    camera->fieldOfView = kFieldOfView;
    const float depth = glm::length(extent);
    camera->nearClip = std::max(0.01f, distance - depth);
    camera->farClip = distance + depth;
    return camera;
}

}  // namespace

engine::UiPicture ModelIcon::Render(engine::World& world, std::string_view templatePath, int size) {
    auto* renderer = world.GetService<engine::Renderer>();
    if (!renderer || !renderer->gpu()) return {};
    if (!world.templates().Has(templatePath)) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(templatePath)).second)
            engine::LogInfo("item icon: no model template '", templatePath, "'; a drawn icon stands in");
        return {};
    }
    std::unique_ptr<engine::RenderTexture> target = renderer->CreateRenderTexture(size, size);
    if (!target) return {};
    engine::Node* studio = world.CreateNode("ModelIconStudio");
    studio->SetPosition(kStudio);
    studio->SetEulerAngles(kTurned);
    engine::UiPicture picture;
    if (engine::Node* model = world.Instantiate(templatePath, studio)) {
        const Bounds bounds = MeshBounds(*model);
        if (!bounds.empty()) {
            engine::Camera* camera = Frame(world, bounds);
            if (renderer->RenderToTexture(*target, *model, *camera)) {
                const std::vector<uint8_t> pixels = target->ReadPixels();
                picture = renderer->pictures().FromPixels(size, size, pixels.data());
            }
            camera->node().SetActive(false);
            world.Destroy(&camera->node());
        }
    }
    studio->SetActive(false);  // not drawn by the main camera in the frame it lingers
    world.Destroy(studio);
    return picture;
}

void ModelIcon::Release(engine::World& world, const engine::UiPicture& picture) {
    if (!picture.texture) return;
    // Without its renderer the picture went with the renderer's pictures (and their OpenGL context).
    if (auto* renderer = world.GetService<engine::Renderer>()) renderer->pictures().Release(picture);
}
